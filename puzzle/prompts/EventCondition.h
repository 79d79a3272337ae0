#pragma once

#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "puzzle/prompts/PromptCondition.h"

namespace corvane {

// A prompt condition met by one event: Begin subscribes to it, the event marks the condition done for good, End
// unsubscribes. A subclass only names its event, in Listen.
class EventCondition : public PromptCondition {
public:
    bool IsDone() const final { return state_->done; }
    // A Listen that fails (a missing source) leaves nothing subscribed.
    void Begin() final { state_->subscription = Listen(); }
    void End() final { state_->subscription.Reset(); }

    void MarkDone() { state_->done = true; }

protected:
    // Subscribes to the event that meets the condition.
    virtual platform::Subscription Listen() = 0;

    // Marks the condition done whenever `event` is raised; the event's arguments are not used.
    template <class Source>
    platform::Subscription MarkDoneOn(Source& event) {
        return event.Subscribe(this, [this](const auto&... /*arguments*/) { MarkDone(); });
    }

private:
    struct State {
        bool done = false;
        platform::Subscription subscription;
    };
    platform::ResetOnCopy<State> state_;
};

}  // namespace corvane
