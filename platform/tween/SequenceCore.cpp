/*
 * Keeps tweens and callbacks as entries sorted by start time and plays them as one timeline.
 * Building calls check that the change is allowed, then Place inserts the entry and stretches
 * duration_. In play, Render splits a move into loops, ChildTime turns a loop's local time into a
 * time for the children, and ApplyChildren walks the entries from childTime_ to that time. A
 * callback may act on the sequence itself, so both walks take MoveSerial beforehand and stop once
 * Interrupted reports a change.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"

namespace corvane::platform {

SequenceCore::SequenceCore(Ease defaultEase) : TweenCore(0.0f, defaultEase) {
    // The sequence's ease acts on top of its tweens' own eases, so it starts linear whatever
    // default the base received; otherwise the tweens would be eased twice.
    ease_ = Ease::Linear;
}

SequenceCore::~SequenceCore() {
    for (const Entry& entry : entries_) {
        // A handle can keep a tween alive longer than the sequence, and parent_ is a raw pointer
        // that would then dangle.
        if (entry.tween && entry.tween->parent_ == this) {
            entry.tween->parent_ = nullptr;
        }
    }
}

// ---- Building -------------------------------------------------------------------------------------------

bool SequenceCore::CanChange(const char* operation) const {
    const char* reason = nullptr;
    if (!active()) {
        reason = "the sequence was killed";
    } else if (startedUp()) {
        // ApplyChildren reads entries_ by reference while callbacks run, so the layout has to be
        // closed by then.
        reason = "the sequence has already started";
    } else if (nested()) {
        // The outer sequence took this one's length into its own layout when it adopted it, and a
        // later change would not reach it.
        reason = "the sequence is inside another sequence";
    }
    if (reason != nullptr) {
        Debug::LogWarning(std::string("Sequence ") + operation + " ignored: " + reason);
        return false;
    }
    return true;
}

bool SequenceCore::Accepts(const std::shared_ptr<TweenCore>& tween, const char* operation) const {
    if (!CanChange(operation)) {
        return false;
    }
    const char* reason = nullptr;
    // Null is ruled out first because the later tests dereference the tween.
    if (!tween || !tween->active()) {
        reason = "the tween is not valid (killed or never created)";
    } else if (tween.get() == this) {
        // Holding itself would be a cycle of shared pointers and would send KillTree round without
        // end.
        reason = "a sequence cannot contain itself";
    } else if (tween->nested()) {
        reason = "the tween is already inside a sequence";
    } else if (tween->startedUp()) {
        reason = "the tween has already started";
    }
    if (reason != nullptr) {
        Debug::LogWarning(std::string("Sequence ") + operation + " ignored: " + reason);
        return false;
    }
    return true;
}

void SequenceCore::Place(double at, Entry entry, bool first) {
    entry.start = std::max(0.0, at);
    // Time order; among equal times, insertion order (a prepended entry goes before everything).
    auto position = first ? entries_.begin()
                          : std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                             [](double start, const Entry& e) { return start < e.start; });
    // The delay counts as part of the span: a 2-second tween with a delay of 0.5 placed at 1 ends
    // at 3.5. A callback has no length. This is worked out before the entry is moved from.
    const double end = entry.start + (entry.tween ? entry.tween->delay_ + entry.tween->FullDuration() : 0.0);
    entries_.insert(position, std::move(entry));
    duration_ = std::max(duration_, end);
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween, const char* operation) {
    if (Accepts(tween, operation)) {
        Adopt(at, tween, false);
    }
}

void SequenceCore::Adopt(double at, const std::shared_ptr<TweenCore>& tween, bool first) {
    // The full duration of an endless tween is infinite, which would leave no end for the next
    // Append to start from.
    if (tween->loops() < 0) {
        Debug::LogWarning("An endless tween cannot be inside a sequence: it plays one loop");
        tween->SetLoops(1, tween->loopType_);
    }
    // Takes the clock back from the kit's plain store, so that the tween is not stepped there
    // while the sequence moves it.
    tween->SettingsChanged();
    tween->nested_ = true;
    tween->parent_ = this;
    tween->playing_ = false;
    // Callbacks do not come through here, so a Join after AppendCallback still lines up with the
    // last tween. After a Prepend it lines up with the prepended one.
    lastTweenStart_ = std::max(0.0, at);
    Place(at, Entry{0.0, tween, nullptr}, first);
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    // duration_ includes a trailing interval, so the tween starts after the pause and not at the
    // end of the previous tween.
    Insert(duration_, tween, "Append");
}

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    Insert(lastTweenStart_, tween, "Join");
}

void SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!Accepts(tween, "Prepend")) {
        return;
    }
    // An endless tween is measured as one loop, since Adopt cuts it down only later and an
    // infinite shift would push the other entries out of reach. With a length of 1.5, entries at 0
    // and 2 move to 1.5 and 3.5.
    const double shift = (tween->loops() < 0 ? tween->duration() : tween->FullDuration()) + tween->delay_;
    for (Entry& entry : entries_) {
        entry.start += shift;
    }
    duration_ += shift;
    // Goes in front even of entries that start at 0, which remain there when the shift is 0.
    Adopt(0.0, tween, true);
}

void SequenceCore::AppendInterval(double seconds) {
    if (CanChange("AppendInterval")) {
        // An interval has no entry, just length: after 2 seconds of tweens, an interval of 1 makes
        // the next Append start at 3.
        duration_ += std::max(0.0, seconds);
    }
}

void SequenceCore::InsertCallback(double at, TweenCallback callback, const char* operation) {
    if (CanChange(operation)) {
        // The null tween is what marks an entry as a callback during play.
        Place(at, Entry{0.0, nullptr, std::move(callback)}, false);
    }
}

void SequenceCore::AppendCallback(TweenCallback callback) {
    InsertCallback(duration_, std::move(callback), "AppendCallback");
}

// ---- Lifetime -------------------------------------------------------------------------------------------

void SequenceCore::KillTree() {
    TweenCore::KillTree();
    for (const Entry& entry : entries_) {
        if (entry.tween) {
            entry.tween->KillTree();
        }
    }
}

void SequenceCore::ReleaseFunctions() {
    TweenCore::ReleaseFunctions();
    for (Entry& entry : entries_) {
        if (entry.tween) {
            entry.tween->ReleaseFunctions();
        }
        // A callback may hold a handle to this very sequence, and dropping it breaks that
        // ownership cycle.
        entry.callback = nullptr;
    }
}

// ---- Playing --------------------------------------------------------------------------------------------

double SequenceCore::ChildTime(long long loop, double local) const {
    // Odd yoyo loops run the children backward: local time 0.5 of a 2-second sequence becomes 1.5.
    const bool mirrored = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    if (IsLinear()) {
        // Kept in double: the children's times then match the sequence's own to the bit.
        return mirrored ? duration_ - local : local;
    }
    // Render deals with a zero duration before it calls this, so the division holds.
    const double t = mirrored ? 1.0 - local / duration_ : local / duration_;
    // An ease that overshoots is cut at the ends: 1.1 of 2 seconds would be 2.2 and becomes 2.
    return std::clamp(static_cast<double>(EvaluateOwnEase(static_cast<float>(t))) * duration_, 0.0, duration_);
}

void SequenceCore::Render(double from, double to, bool forward, TweenMoveMode mode) {
    const unsigned serial = MoveSerial();
    if (duration_ <= 0.0) {
        ApplyChildren(0.0, forward, mode);
        return;
    }
    long long loopFrom = 0;
    long long loopTo = 0;
    double localFrom = 0.0;
    double localTo = 0.0;
    SplitPosition(from, loopFrom, localFrom);
    SplitPosition(to, loopTo, localTo);
    const bool restart = loopType_ == LoopType::Restart;
    if (forward) {
        // Each loop crossed is played to its end, so a long frame skips no callbacks. With linear
        // 2-second restart loops, a move from 1.5 to 4.5 takes the children to 2, back to 0 and to
        // 2 again, then back to 0 and on to 0.5.
        for (long long loop = loopFrom; loop <= loopTo; ++loop) {
            if (loop != loopFrom && restart) {
                // The silent rewind fires no callbacks, and it clears leftStart_, so callbacks at
                // time 0 run again in the new loop. Yoyo loops need no rewind, as they turn round
                // where they are.
                ApplyChildren(0.0, false, TweenMoveMode::Silent);
            }
            ApplyChildren(ChildTime(loop, loop == loopTo ? localTo : duration_), true, mode);
            if (Interrupted(serial)) {
                return;
            }
        }
    } else {
        for (long long loop = loopFrom; loop >= loopTo; --loop) {
            if (loop != loopFrom && restart) {
                // Going backward, a loop is entered from its end, so the children are first put
                // there silently.
                ApplyChildren(duration_, true, TweenMoveMode::Silent);
            }
            ApplyChildren(ChildTime(loop, loop == loopTo ? localTo : 0.0), false, mode);
            if (Interrupted(serial)) {
                return;
            }
        }
    }
}

// The entries stay in place and keep their tweens while the sequence plays (its layout is fixed once started, and
// nothing takes an entry out), so a move reads them without taking a count on each.
void SequenceCore::ApplyChildren(double time, bool preferForward, TweenMoveMode mode) {
    const unsigned serial = MoveSerial();
    const double from = childTime_;
    // The direction comes from the times because a yoyo loop or an ease can take the children back
    // while the sequence moves forward. preferForward settles only a move to the same time.
    const bool forward = time > from || (time == from && preferForward);
    // Stored before any entry runs, so a move started from a callback continues from here.
    childTime_ = time;
    if (forward) {
        // A callback fires forward when its start lies after from and up to time. One at 0 can
        // never lie after a from of 0, so the first departure is handled apart.
        const bool fromStart = !leftStart_ && from <= 0.0;
        leftStart_ = true;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            const Entry& entry = entries_[i];
            if (entry.start > time) {
                // Entries are sorted by start, so none of the later ones is due either.
                break;
            }
            if (!entry.tween) {
                if (mode != TweenMoveMode::Silent && (entry.start > from || (fromStart && entry.start <= 0.0))) {
                    FireCallback(entry.callback);
                }
            } else {
                // Tweens already past their end are moved too, which lets a large step bring them
                // to their final state.
                entry.tween->MoveNested(time - entry.start, true, mode);
            }
            if (Interrupted(serial)) {
                return;
            }
        }
    } else {
        // Latest first, the reverse of the way out: when two tweens write one value, the earlier
        // writes last and its value stands.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            const Entry& entry = entries_[i];
            if (!entry.tween) {
                // The backward range includes time and leaves out from: a callback at 2 fires on a
                // move from 3 to 2 and not again from 2 to 1.
                if (mode == TweenMoveMode::Update && entry.start >= time && entry.start < from) {
                    FireCallback(entry.callback);
                }
            } else if (entry.tween->startedUp()) {
                // A tween that never started has nothing to undo. One whose start lies after time
                // is held at its own beginning.
                entry.tween->MoveNested(std::max(0.0, time - entry.start), false, mode);
            }
            if (Interrupted(serial)) {
                return;
            }
        }
        // Back at the start without the time-0 callbacks having run: the next departure runs them. An update
        // that ran them on the way back does not run them again on the way out.
        if (time <= 0.0 && mode != TweenMoveMode::Update) {
            leftStart_ = false;
        }
    }
}

}  // namespace corvane::platform
