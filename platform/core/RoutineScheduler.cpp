#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {
Object* OwnerOf(const RoutineState& state) {
    return state.owner ? state.owner->object : nullptr;
}

// The owner's slot holds its first routine; the first's `ownerPrev` is the last, so appends keep start order.
void LinkToOwner(RoutineState& state) {
    ObjectSlot& owner = *state.owner;
    RoutineState* first = owner.routines;
    if (first == nullptr) {
        owner.routines = &state;
        state.ownerPrev = &state;
        return;
    }
    RoutineState* last = first->ownerPrev;
    last->ownerNext = &state;
    state.ownerPrev = last;
    first->ownerPrev = &state;
}

void UnlinkFromOwner(RoutineState& state) {
    if (state.ownerPrev == nullptr) {
        return;
    }
    ObjectSlot& owner = *state.owner;
    RoutineState* first = owner.routines;
    if (&state == first) {
        owner.routines = state.ownerNext;
        if (state.ownerNext != nullptr) {
            state.ownerNext->ownerPrev = state.ownerPrev;
        }
    } else {
        state.ownerPrev->ownerNext = state.ownerNext;
        (state.ownerNext != nullptr ? state.ownerNext : first)->ownerPrev = state.ownerPrev;
    }
    state.ownerPrev = nullptr;
    state.ownerNext = nullptr;
}
}  // namespace

RoutineScheduler::RoutineScheduler(const TimeState& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

CoroutineHandle RoutineScheduler::Start(const std::shared_ptr<ObjectSlot>& owner, Coroutine::Handle routine) {
    auto state = std::make_shared<RoutineState>();
    state->top = routine;
    state->owner = owner;
    state->SetCurrent(routine, routine.promise().self);
    state->scheduler = this;
    state->order = nextOrder_++;
    state->index = routines_.size();
    routine.promise().state = state.get();
    routines_.push_back(state);
    nextFrame_.Reserve(routines_.size());
    LinkToOwner(*state);
    if (CanResume(*state)) {
        Run(*state);
    } else {
        Finish(*state);
    }
    return CoroutineHandle(state);
}

void RoutineScheduler::Stop(RoutineState& state) {
    if (state.flags.finished) {
        return;
    }
    if (state.executing) {
        state.flags.stopRequested = true;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAllOf(ObjectSlot& owner) {
    // Ending a routine runs the destructors of its frames, which may start or stop routines of this owner too:
    // take the first one not yet asked to stop until none is left. Running ones stop when their resume returns.
    for (;;) {
        RoutineState* state = owner.routines;
        while (state != nullptr && state->flags.stopRequested) {
            state = state->ownerNext;
        }
        if (state == nullptr) {
            return;
        }
        Stop(*state);
    }
}

void RoutineScheduler::StopAll() {
    std::vector<std::shared_ptr<RoutineState>> all = routines_;
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
    for (const auto& state : all) {
        Finish(*state);
    }
    for (List* list : {&seconds_, &realtime_, &fixedUpdate_, &endOfFrame_, &polled_, &collected_}) {
        list->clear();
    }
    nextFrame_.Clear();
    spareNextFrame_.Clear();
    nextFrameDue_ = 0;
    nextFrameInOrder_ = true;
    nextFrameLastOrder_ = 0;
    endedOnLists_ = 0;
    routines_.clear();
    retired_.clear();
}

void RoutineScheduler::EnqueueTimed(RoutineState& state, RoutineWait::Kind kind, float seconds) {
    RoutineWait& wait = state.wait;
    if (kind == RoutineWait::Kind::Routine && (!wait.other || wait.other->flags.finished)) {
        // Waiting on a missing or finished routine costs one frame.
        wait.other.reset();
        Enqueue(state, RoutineWait::Kind::NextFrame);
        return;
    }
    wait.kind = kind;
    wait.frame = time_.frameCount;
    if (kind == RoutineWait::Kind::Seconds) {
        wait.until = ScaledNow() + static_cast<double>(seconds);
    } else if (kind == RoutineWait::Kind::Realtime) {
        wait.until = time_.realtimeSinceStartup + static_cast<double>(seconds);
    }
    Place(state);
}

void RoutineScheduler::Place(RoutineState& state) {
    if (state.wait.kind == RoutineWait::Kind::NextFrame) {
        AppendNextFrame(state);
        return;
    }
    ListOf(state.wait.kind).push_back({&state, state.order, state.wait.frame, state.wait.until});
}

RoutineScheduler::List& RoutineScheduler::ListOf(RoutineWait::Kind kind) {
    switch (kind) {
        case RoutineWait::Kind::Seconds:
            return seconds_;
        case RoutineWait::Kind::Realtime:
            return realtime_;
        case RoutineWait::Kind::FixedUpdate:
            return fixedUpdate_;
        case RoutineWait::Kind::EndOfFrame:
            return endOfFrame_;
        case RoutineWait::Kind::Custom:
        case RoutineWait::Kind::Routine:
            return polled_;
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            break;
    }
    throw InvalidOperationError("No routine list holds this wait");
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

    // The next-frame list is the long one. When nothing else is due and it is in start order, which is the
    // common frame, it is resumed where it lies.
    bool inOrder = true;
    ReadyList due = TakeDueNextFrame(inOrder);
    if (collected_.empty() && inOrder) {
        ResumeInPlace(due);
    } else {
        for (RoutineState* state : due) {
            collected_.push_back({state, state->order, 0, 0.0});
        }
        ResumeCollected();
    }
    due.Clear();
    if (spareNextFrame_.capacity() < due.capacity()) {
        spareNextFrame_.Swap(due);
    }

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
    ReleaseRetired();
}

void RoutineScheduler::ResumeFixedStep() {
    Collect(fixedUpdate_, [](const Listed&) { return true; });
    ResumeCollected();
    ReleaseRetired();
}

void RoutineScheduler::ResumeEndOfFrameStep() {
    Collect(endOfFrame_, [](const Listed&) { return true; });
    ResumeCollected();
    DropEndedEntries();
    ReleaseRetired();
}

ReadyList RoutineScheduler::TakeDueNextFrame(bool& inOrder) {
    // Waits that began in this frame (a routine started in Update) are due in the next one at the earliest:
    // they are the tail, and go back onto the emptied list.
    ReadyList due;
    due.Swap(nextFrame_);
    nextFrame_.Swap(spareNextFrame_);
    nextFrame_.Reserve(routines_.size());
    const std::size_t dueCount = std::min(nextFrameDue_, due.size());
    inOrder = nextFrameInOrder_;
    nextFrameInOrder_ = true;
    nextFrameLastOrder_ = 0;
    for (std::size_t i = dueCount; i < due.size(); ++i) {
        AppendNextFrame(*due[i]);
    }
    due.Resize(dueCount);
    if (!inOrder) {
        inOrder = std::is_sorted(due.begin(), due.end(),
                                 [](const RoutineState* a, const RoutineState* b) { return a->order < b->order; });
    }
    nextFrameDue_ = 0;
    return due;
}

void RoutineScheduler::ResumeInPlace(const ReadyList& due) {
    // Each resume waits first for its routine's state and then for the frame the state names, which lie apart in
    // memory: once the routines outgrow the core's cache, both are asked for a few routines ahead, the state
    // first, so that the frame's address is at hand when its turn comes. No state is released before the step
    // ends, so every entry may be read.
    constexpr std::size_t kStateAhead = 8;
    constexpr std::size_t kFrameAhead = 4;
    constexpr std::size_t kLine = 64;
    constexpr std::size_t kCached = 4096;
    RoutineState* const* entries = due.begin();
    const std::size_t count = due.size();
    if (count < kCached) {
        for (std::size_t i = 0; i < count; ++i) {
            ResumeEntry(*entries[i]);
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kStateAhead < count) {
            __builtin_prefetch(entries[i + kStateAhead]);
        }
        if (i + kFrameAhead < count) {
            // A member routine's resume point lies in its frame's second line, behind the resume pointers and the
            // promise. Only hints: nothing is read there.
            const auto* frame = static_cast<const char*>(entries[i + kFrameAhead]->current.address());
            if (frame != nullptr) {
                __builtin_prefetch(frame);
                __builtin_prefetch(frame + kLine);
            }
        }
        ResumeEntry(*entries[i]);
    }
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
            list[kept++] = listed;  // an ended routine's entry is dropped when it comes due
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
        ResumeEntry(*listed.state);
    }
    due.clear();
    if (collected_.empty()) {
        collected_.swap(due);
    }
}

// ---- One routine ----------------------------------------------------------------------------------------

bool RoutineScheduler::CanResume(const RoutineState& state) const {
    const RoutineState::Flags& flags = state.flags;
    if (flags.finished || flags.stopRequested || flags.ownerGone || flags.selfGone) {
        return false;
    }
    if (!state.owner || state.owner->object == nullptr) {
        return false;
    }
    return !state.currentSelf || state.currentSelf->object != nullptr;
}

void RoutineScheduler::ResumeEntryChecked(RoutineState& state) {
    RoutineWait& wait = state.wait;
    if (wait.kind == RoutineWait::Kind::None) {
        return;  // no entry of this routine is due (nothing puts one on a list without its kind)
    }
    if (state.executing) {
        // Only a step run from inside this routine gets here: its wait stays, due a frame later at the latest.
        Place(state);
        return;
    }
    wait.kind = RoutineWait::Kind::None;
    wait.keepWaiting = nullptr;
    wait.other.reset();
    if (state.flags.finished) {
        --endedOnLists_;
        Retire(state);
        return;
    }
    if (!CanResume(state)) {
        Finish(state);
        return;
    }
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
    UnlinkFromOwner(state);
    // The kind stays while the routine has an entry on a list: the list drops it when it reaches it.
    const bool onList = state.wait.kind != RoutineWait::Kind::None;
    endedOnLists_ += onList ? 1 : 0;
    state.wait.keepWaiting = nullptr;
    state.wait.other.reset();
    if (state.top) {
        auto top = std::exchange(state.top, {});
        state.current = {};
        // Destroying the outermost frame ends the nested routines it holds.
        top.destroy();
    }
    if (!onList) {
        Retire(state);
    }
}

void RoutineScheduler::Retire(RoutineState& state) {
    const std::size_t index = state.index;
    retired_.push_back(std::move(routines_[index]));
    if (index + 1 != routines_.size()) {
        routines_[index] = std::move(routines_.back());
        routines_[index]->index = index;
    }
    routines_.pop_back();
}

void RoutineScheduler::DropEndedEntries() {
    // Each list drops an ended routine's entry when it reaches it; a long wait would keep it for long, so once
    // such entries are most of what is held, one pass drops them all.
    constexpr std::size_t kFewEnded = 64;
    if (endedOnLists_ < kFewEnded || endedOnLists_ * 2 < routines_.size()) {
        return;
    }
    auto drop = [this](RoutineState* state) {
        if (!state->flags.finished) {
            return false;
        }
        state->wait.kind = RoutineWait::Kind::None;
        --endedOnLists_;
        Retire(*state);
        return true;
    };
    for (List* list : {&seconds_, &realtime_, &fixedUpdate_, &endOfFrame_, &polled_}) {
        list->erase(std::remove_if(list->begin(), list->end(), [&drop](const Listed& l) { return drop(l.state); }),
                    list->end());
    }
    nextFrame_.Resize(
        static_cast<std::size_t>(std::remove_if(nextFrame_.begin(), nextFrame_.end(), drop) - nextFrame_.begin()));
}

void RoutineScheduler::ReleaseRetired() {
    if (retired_.empty()) {
        return;
    }
    std::vector<std::shared_ptr<RoutineState>> released;
    released.swap(retired_);
    released.clear();
    if (retired_.empty()) {
        retired_.swap(released);
    }
}

double RoutineScheduler::ScaledNow() const {
    return time_.inFixedStep ? time_.fixedTime : time_.time;
}

}  // namespace corvane::platform
