#pragma once

#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"

namespace corvane::platform {

struct TimeState;

// Keeps the started routines and resumes each at the point of the frame its wait names.
//
// The common waits (next frame, scaled or real seconds, fixed update, end of frame) sit in a list of their own
// kind, holding plain pointers and the wait's due point, so a step reads only those lists and touches only the
// routines that are due. Custom tests and waits on other routines are polled once a step. Routines due in the
// same step resume in the order they were started, whatever their waits.
//
// A routine's state stays in `routines_` until the sweep at the end of a step, which also drops it from the
// lists: a listed pointer is always valid, and whether it still waits is a flag read.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine to its first wait at once.
    CoroutineHandle Start(const std::shared_ptr<ObjectSlot>& owner, Coroutine::Handle routine);
    void Stop(RoutineState& state);
    void StopAllOf(const ObjectSlot* owner);
    // Ends every routine (the engine shuts down).
    void StopAll();

    void Wait(RoutineState& state, RoutineWait wait);
    void ListWait(RoutineState& state, RoutineWait::Kind kind, float seconds);
    // The most common wait, inline in the awaiter: one append.
    void WaitNextFrame(RoutineState& state) {
        const long long frame = *frameCount_;
        state.wait.kind = RoutineWait::Kind::NextFrame;
        state.wait.frame = frame;
        AppendNextFrame({&state, state.order, frame, 0.0});
    }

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
    void AppendNextFrame(const Listed& listed) {
        nextFrameInOrder_ &= listed.order >= nextFrameLastOrder_;
        nextFrameLastOrder_ = listed.order;
        nextFrame_.push_back(listed);
    }
    // Moves the due part of the next-frame list to `due`; says whether it is in start order.
    bool TakeDueNextFrame(List& due, long long frame);
    void Enlist(RoutineState& state, double until);
    template <class IsDue>
    void Collect(List& list, IsDue isDue);
    bool PolledWaitOver(RoutineState& state, long long frame);
    void ResumeCollected();
    void ResumeListed(const Listed& listed);
    void Resume(RoutineState& state);
    void Run(RoutineState& state);
    // After a resume that ended the routine (returned, failed, stopped, or its object went): logs a failure.
    void End(RoutineState& state);
    void Finish(RoutineState& state);
    void SweepFinished();
    double ScaledNow() const;

    const TimeState& time_;
    const long long* frameCount_;
    std::vector<std::shared_ptr<RoutineState>> routines_;  // owns every routine until it is swept, start order
    unsigned long long nextOrder_ = 0;
    long long finishedCount_ = 0;
    long long sweptAt_ = 0;

    List nextFrame_;
    bool nextFrameInOrder_ = true;  // start order ascending and wait frames ascending
    unsigned long long nextFrameLastOrder_ = 0;
    List seconds_;
    List realtime_;
    List fixedUpdate_;
    List endOfFrame_;
    List polled_;      // custom tests and waits on other routines
    List collected_;   // due in the running step, from any list
    List frameBatch_;  // the next-frame list while it is resumed
};

}  // namespace corvane::platform
