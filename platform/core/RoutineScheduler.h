#pragma once

#include <cassert>
#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/ReadyList.h"

namespace corvane::platform {

struct TimeState;

// Keeps the started routines and resumes each at the point of the frame its wait names.
//
// The common waits (next frame, scaled or real seconds, fixed update, end of frame) sit in a list of their own
// kind, holding plain pointers and the wait's due point, so a step reads only those lists and touches only the
// routines that are due. Custom tests and waits on other routines are polled once a step. Routines due in the
// same step resume in the order they were started, whatever their waits.
//
// A routine is on at most one list at a time (`RoutineWait::kind` names it). Each owner's slot lists the
// routines it owns, so stopping them reads no other routine. A routine that ends keeps its state while an entry
// of it is on a list; the list drops the entry when it next reaches it, and the state is released at the end of
// that step. Whether a listed routine still waits is a flag read.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine to its first wait at once.
    CoroutineHandle Start(const std::shared_ptr<ObjectSlot>& owner, Coroutine::Handle routine);
    void Stop(RoutineState& state);
    void StopAllOf(ObjectSlot& owner);
    // Ends every routine (the engine shuts down).
    void StopAll();

    // The one way onto the lists, for every awaiter: the routine begins to wait for `kind` now (a custom test or
    // another routine is already in `state.wait`). The next-frame wait, the most common, is one append here.
    void Enqueue(RoutineState& state, RoutineWait::Kind kind, float seconds = 0.0f) {
        if (kind == RoutineWait::Kind::NextFrame) {
            state.wait.kind = kind;
            AppendNextFrame(state);
            return;
        }
        EnqueueTimed(state, kind, seconds);
    }

    // Marks where this frame's waits begin on the next-frame list (the engine calls it as a frame begins).
    void BeginFrame() { nextFrameDue_ = nextFrame_.size(); }
    // The coroutine step after Update, the one inside each fixed step, and the one at the end of the frame.
    void ResumeFrameStep();
    void ResumeFixedStep();
    void ResumeEndOfFrameStep();

private:
    struct Listed {
        RoutineState* state;
        unsigned long long order;
        long long frame;  // frame in which the wait began
        double until;     // Seconds and Realtime: when it ends
    };
    using List = std::vector<Listed>;

    // Appends come in time order, so the waits that began in the running frame form the list's tail; the
    // list also notes whether it is in start order, so a frame step neither splits nor sorts it entry by entry.
    void AppendNextFrame(RoutineState& state) {
        nextFrameInOrder_ &= state.order >= nextFrameLastOrder_;
        nextFrameLastOrder_ = state.order;
        nextFrame_.Append(&state);
    }
    void EnqueueTimed(RoutineState& state, RoutineWait::Kind kind, float seconds);
    // Puts a routine on the list its `wait` names.
    void Place(RoutineState& state);
    List& ListOf(RoutineWait::Kind kind);
    // Takes the due part of the next-frame list; says whether it is in start order.
    ReadyList TakeDueNextFrame(bool& inOrder);
    // Resumes the due next-frame entries where they lie, in their order.
    void ResumeInPlace(const ReadyList& due);
    template <class IsDue>
    void Collect(List& list, IsDue isDue);
    bool PolledWaitOver(RoutineState& state, long long frame);
    void ResumeCollected();

    // Whether a routine whose wait is over may run on: not ended or asked to stop, its owner and the object of
    // its innermost frame alive. A clear flag word says yes without reading the objects.
    bool CanResume(const RoutineState& state) const;
    // Resumes a routine whose list entry came due; the entry is used up.
    void ResumeEntry(RoutineState& state) {
        if (!state.flags.Any() && RoutineWait::IsListed(state.wait.kind)) [[likely]] {
            assert(CanResume(state) && !state.executing && "a clear flag word means the routine may run");
            state.wait.kind = RoutineWait::Kind::None;
            Run(state);
            return;
        }
        ResumeEntryChecked(state);
    }
    void ResumeEntryChecked(RoutineState& state);
    void Run(RoutineState& state) {
        state.executing = true;
        state.current.resume();
        state.executing = false;
        // Returned, failed, stopped, or its object went.
        if ((state.flags.Word() & kRoutineEndFlags) != 0) [[unlikely]] {
            End(state);
        }
    }
    // After a resume that ended the routine (returned, failed, stopped, or its object went): logs a failure.
    void End(RoutineState& state);
    void Finish(RoutineState& state);
    // Lets go of an ended routine that has no entry on any list.
    void Retire(RoutineState& state);
    // Drops the entries of ended routines once they are most of what the lists hold.
    void DropEndedEntries();
    void ReleaseRetired();
    double ScaledNow() const;

    const TimeState& time_;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // every routine not yet retired, in no order
    std::vector<std::shared_ptr<RoutineState>> retired_;   // released at the end of the step
    unsigned long long nextOrder_ = 0;
    long long finishedCount_ = 0;
    std::size_t endedOnLists_ = 0;  // entries of ended routines still on a list

    ReadyList nextFrame_;
    ReadyList spareNextFrame_;
    std::size_t nextFrameDue_ = 0;  // entries before this index began in an earlier frame
    bool nextFrameInOrder_ = true;  // start order ascending
    unsigned long long nextFrameLastOrder_ = 0;
    List seconds_;
    List realtime_;
    List fixedUpdate_;
    List endOfFrame_;
    List polled_;     // custom tests and waits on other routines
    List collected_;  // due in the running step, from any list
};

}  // namespace corvane::platform
