#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace corvane::platform {

namespace detail {
void RegisterWait(RoutineState& state, RoutineWait wait) {
    state.scheduler->Wait(state, std::move(wait));
}
void ListWait(RoutineState& state, RoutineWait::Kind kind, float seconds) {
    state.scheduler->ListWait(state, kind, seconds);
}
}  // namespace detail

namespace {
Object* OwnerOf(const RoutineState& state) {
    return state.owner ? state.owner->object : nullptr;
}
}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time), frameCount_(&time.frameCount) {}

CoroutineHandle RoutineScheduler::Start(const std::shared_ptr<ObjectSlot>& owner, Coroutine::Handle routine) {
    auto state = std::make_shared<RoutineState>();
    state->top = routine;
    state->current = routine;
    state->currentSelf = routine.promise().self;
    state->owner = owner;
    state->scheduler = this;
    state->order = nextOrder_++;
    routine.promise().state = state;
    routines_.push_back(state);
    Resume(*state);
    return CoroutineHandle(state);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.flags.finished) {
        return;
    }
    if (state.flags.executing) {
        state.flags.stopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAllOf(const ObjectSlot* owner) {
    // Ending a routine runs the destructors of its frame, which may start routines: index, and hold the state.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner.get() == owner && !state->flags.finished) {
            Stop(*state);
        }
    }
}

void RoutineScheduler::StopAll() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        Finish(*state);
    }
    for (List* list : {&nextFrame_, &seconds_, &realtime_, &fixedUpdate_, &endOfFrame_, &polled_}) {
        list->clear();
    }
    nextFrameInOrder_ = true;
    nextFrameLastOrder_ = 0;
    routines_.clear();
}

void RoutineScheduler::Wait(RoutineState& state, RoutineWait wait) {
    wait.frame = time_.frameCount;
    if (wait.kind == RoutineWait::Kind::Routine && (!wait.other || wait.other->flags.finished)) {
        // Waiting on a missing or finished routine costs one frame.
        wait.kind = RoutineWait::Kind::NextFrame;
        wait.other.reset();
    }
    state.wait = std::move(wait);
    Enlist(state, state.wait.until);
}

void RoutineScheduler::ListWait(RoutineState& state, RoutineWait::Kind kind, float seconds) {
    const long long frame = time_.frameCount;
    state.wait.kind = kind;
    state.wait.frame = frame;
    if (kind == RoutineWait::Kind::NextFrame) {
        WaitNextFrame(state);
        return;
    }
    double until = 0.0;
    if (kind == RoutineWait::Kind::Seconds) {
        until = ScaledNow() + static_cast<double>(seconds);
    } else if (kind == RoutineWait::Kind::Realtime) {
        until = time_.realtimeSinceStartup + static_cast<double>(seconds);
    }
    state.wait.until = until;
    Enlist(state, until);
}

void RoutineScheduler::Enlist(RoutineState& state, double until) {
    const Listed listed{&state, state.order, state.wait.frame, until};
    switch (state.wait.kind) {
        case RoutineWait::Kind::NextFrame:
            // A wait put back while its routine runs keeps its older frame: the tail is no longer in frame order.
            if (!nextFrame_.empty() && listed.frame < nextFrame_.back().frame) {
                nextFrameInOrder_ = false;
            }
            AppendNextFrame(listed);
            break;
        case RoutineWait::Kind::Seconds:
            seconds_.push_back(listed);
            break;
        case RoutineWait::Kind::Realtime:
            realtime_.push_back(listed);
            break;
        case RoutineWait::Kind::FixedUpdate:
            fixedUpdate_.push_back(listed);
            break;
        case RoutineWait::Kind::EndOfFrame:
            endOfFrame_.push_back(listed);
            break;
        case RoutineWait::Kind::Custom:
        case RoutineWait::Kind::Routine:
            polled_.push_back(listed);
            break;
        case RoutineWait::Kind::None:
            break;
    }
}

// ---- Steps ----------------------------------------------------------------------------------------------

void RoutineScheduler::ResumeFrameStep() {
    const long long frame = time_.frameCount;
    const double now = ScaledNow();
    const double realNow = time_.realtimeSinceStartup;
    long long finishedBefore = finishedCount_;
    Collect(seconds_, [frame, now](const Listed& listed) { return listed.frame < frame && now >= listed.until; });
    Collect(realtime_,
            [frame, realNow](const Listed& listed) { return listed.frame < frame && realNow >= listed.until; });
    Collect(polled_, [this, frame](const Listed& listed) { return PolledWaitOver(*listed.state, frame); });

    // The next-frame list is the long one. A wait that began in this frame (a routine started in Update) is due
    // in the next one at the earliest. When nothing else is due and the list is in start order, which is the
    // common frame, it is resumed where it lies.
    List& due = frameBatch_;
    const bool inOrder = TakeDueNextFrame(due, frame);
    if (collected_.empty() && inOrder) {
        for (const Listed& listed : due) {
            ResumeListed(listed);
        }
    } else {
        collected_.insert(collected_.end(), due.begin(), due.end());
        ResumeCollected();
    }
    due.clear();

    // A routine that ends releases the routines waiting on it in the same step, so the step repeats for those
    // alone while routines keep ending; every other wait is checked once a frame.
    while (finishedCount_ != finishedBefore) {
        finishedBefore = finishedCount_;
        Collect(polled_, [](const Listed& listed) {
            const RoutineState& state = *listed.state;
            return state.flags.finished || (state.wait.kind == RoutineWait::Kind::Routine &&
                                            (!state.wait.other || state.wait.other->flags.finished));
        });
        ResumeCollected();
    }
    SweepFinished();
}

void RoutineScheduler::ResumeFixedStep() {
    Collect(fixedUpdate_, [](const Listed&) { return true; });
    ResumeCollected();
    SweepFinished();
}

void RoutineScheduler::ResumeEndOfFrameStep() {
    Collect(endOfFrame_, [](const Listed&) { return true; });
    ResumeCollected();
    SweepFinished();
}

bool RoutineScheduler::TakeDueNextFrame(List& due, long long frame) {
    due.swap(nextFrame_);
    const bool tidy = nextFrameInOrder_;
    nextFrameInOrder_ = true;
    nextFrameLastOrder_ = 0;
    std::size_t dueCount = 0;
    bool inOrder = true;
    if (tidy) {
        // Waits that began in this frame are the tail.
        dueCount = due.size();
        while (dueCount > 0 && due[dueCount - 1].frame >= frame) {
            --dueCount;
        }
        for (std::size_t i = dueCount; i < due.size(); ++i) {
            AppendNextFrame(due[i]);
        }
    } else {
        unsigned long long lastOrder = 0;
        for (const Listed& listed : due) {
            if (listed.frame < frame) {
                inOrder = inOrder && listed.order >= lastOrder;
                lastOrder = listed.order;
                due[dueCount++] = listed;
            } else {
                AppendNextFrame(listed);
            }
        }
    }
    due.resize(dueCount);
    return inOrder;
}

template <class IsDue>
void RoutineScheduler::Collect(List& list, IsDue isDue) {
    // Due entries leave the list, the others close up in place. A custom test may start a routine, whose wait
    // is appended to the list being read: read by index and by value, and keep what was appended.
    const std::size_t count = list.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Listed listed = list[i];
        if (isDue(listed)) {
            collected_.push_back(listed);
        } else {
            list[kept++] = listed;  // an ended routine's entry waits for the sweep
        }
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.begin() + static_cast<std::ptrdiff_t>(count));
}

bool RoutineScheduler::PolledWaitOver(RoutineState& state, long long frame) {
    if (state.flags.finished) {
        return true;
    }
    const RoutineWait& wait = state.wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Routine:
            return !wait.other || wait.other->flags.finished;
        case RoutineWait::Kind::Custom:
            if (wait.frame >= frame) {
                return false;
            }
            // The test is game code: when it throws, the routine fails as if its own body had thrown.
            try {
                return !(wait.keepWaiting && wait.keepWaiting());
            } catch (...) {
                Debug::LogException(std::current_exception(), OwnerOf(state));
                Finish(state);
                return true;
            }
        default:
            return true;
    }
}

void RoutineScheduler::ResumeCollected() {
    List due;
    due.swap(collected_);
    // Each list is in the order its waits began; routines due together resume in the order they started.
    auto byOrder = [](const Listed& a, const Listed& b) { return a.order < b.order; };
    if (!std::is_sorted(due.begin(), due.end(), byOrder)) {
        std::sort(due.begin(), due.end(), byOrder);
    }
    for (const Listed& listed : due) {
        ResumeListed(listed);
    }
    due.clear();
    if (collected_.empty()) {
        collected_.swap(due);
    }
}

// ---- One routine ----------------------------------------------------------------------------------------

inline void RoutineScheduler::Run(RoutineState& state) {
    state.flags.executing = true;
    state.current.resume();
    // Read the flags before clearing `executing`: a word read right behind a byte write to it waits for the
    // write to land, which costs more than the rest of this function.
    RoutineState::Flags after = state.flags;
    after.executing = false;
    state.flags.executing = false;
    // Returned, failed, stopped, or its object went.
    if (after.Any()) [[unlikely]] {
        End(state);
    }
}

void RoutineScheduler::ResumeListed(const Listed& listed) {
    RoutineState& state = *listed.state;
    // The common case in one pass: nothing flagged, a listed wait, its objects alive.
    const RoutineWait::Kind kind = state.wait.kind;
    if (!state.flags.Any() && kind >= RoutineWait::Kind::NextFrame && kind <= RoutineWait::Kind::EndOfFrame &&
        state.owner && state.owner->object != nullptr && (!state.currentSelf || state.currentSelf->object != nullptr))
        [[likely]] {
        state.wait.kind = RoutineWait::Kind::None;
        Run(state);
        return;
    }
    // Ended meanwhile (its entry waits for the sweep), or already resumed.
    if (state.flags.finished || kind == RoutineWait::Kind::None) {
        return;
    }
    if (state.flags.executing) {
        Enlist(state, listed.until);
        return;
    }
    Resume(state);
}

void RoutineScheduler::Resume(RoutineState& state) {
    if (state.flags.finished) {
        return;
    }
    if (state.flags.stopRequested || !state.owner || state.owner->object == nullptr ||
        (state.currentSelf && state.currentSelf->object == nullptr)) {
        Finish(state);
        return;
    }
    RoutineWait& wait = state.wait;
    if (wait.kind == RoutineWait::Kind::Custom || wait.kind == RoutineWait::Kind::Routine) {
        wait.keepWaiting = nullptr;
        wait.other.reset();
    }
    wait.kind = RoutineWait::Kind::None;
    Run(state);
}

void RoutineScheduler::End(RoutineState& state) {
    if (state.error) {
        Debug::LogException(state.error, OwnerOf(state));
    }
    Finish(state);
}

void RoutineScheduler::Finish(RoutineState& state) {
    if (state.flags.finished) {
        return;
    }
    state.flags.finished = true;
    ++finishedCount_;
    state.wait = RoutineWait{};
    if (state.top) {
        auto top = std::exchange(state.top, {});
        state.current = {};
        // Destroying the outermost frame ends the nested routines it holds.
        top.destroy();
    }
}

void RoutineScheduler::SweepFinished() {
    if (finishedCount_ == sweptAt_) {
        return;
    }
    sweptAt_ = finishedCount_;
    auto ended = [](const Listed& listed) { return listed.state->flags.finished; };
    for (List* list : {&nextFrame_, &seconds_, &realtime_, &fixedUpdate_, &endOfFrame_, &polled_}) {
        list->erase(std::remove_if(list->begin(), list->end(), ended), list->end());
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->flags.finished; }),
                    routines_.end());
}

double RoutineScheduler::ScaledNow() const {
    return time_.inFixedStep ? time_.fixedTime : time_.time;
}

}  // namespace corvane::platform
