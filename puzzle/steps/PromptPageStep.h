#pragma once

#include "frontend/menu/Menu.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"
#include "player/checkpoints/Checkpoint.h"
#include "puzzle/prompts/PromptCondition.h"
#include "puzzle/steps/RealtimeWait.h"

namespace corvane {

// A tutorial prompt: plays its line, then keeps its page open until the condition is met (reopening it when
// something else closed it), leaves it up at least `MinOpenSeconds` of real time, and closes it.
class PromptPageStep : public Checkpoint {
public:
    platform::Ref<PromptCondition> Condition;
    platform::SoundEvent VoiceLine;
    bool WaitForWholeLine = false;
    float PreDelay = 0.0f;
    float PostDelay = 3.0f;
    // Raised when the prompt is reached (and again by Close).
    platform::Event<> PromptReached;
    platform::Ref<Menu> Page;
    bool OpenDuringVoiceLine = true;
    double MinOpenSeconds = 3.0;

    // When this step last asked for the page to open; never set at first, so a page opened by something else
    // closes as soon as the condition is met.
    const RealtimeWait::Moment& OpenedAt() const { return runtime_->openedAt; }

    // Dismisses the prompt: stops the line, closes the page (also one whose open is still queued, right after
    // it opens), reports the prompt reached and stops listening. The running action then ends at its next
    // check without opening the page again.
    void Close();

    platform::Coroutine Execute() override;
    // A prompt that this step put up does not outlive it (a level left or restarted mid-prompt).
    void OnDestroy() override;

private:
    // Where the running action stands. Each phase does its work and its waits, then names the next one; a Close
    // lets the current phase run out and ends the action after it.
    enum class Phase { PreDelay, Line, Reached, KeepOpen, MinimumOpen, TakeDown, Ended };

    bool PageIsOpen() const;
    platform::Coroutine RunPhase();
    platform::Coroutine PlayLine();
    void Reach();
    void KeepOpen();
    platform::Coroutine HoldMinimum();
    void TakeDown();

    struct Runtime {
        Phase phase = Phase::Ended;
        RealtimeWait::Moment openedAt;
        // This step asked for the page and has not seen it open since; the stack opens it at a later frame.
        bool openPending = false;
        // The running action asked for the page and has not asked for its close yet.
        bool ownsPage = false;
        bool closed = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
