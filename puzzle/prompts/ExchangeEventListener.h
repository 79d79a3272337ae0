#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/exchange/ExchangeManager.h"
#include "puzzle/prompts/PromptCondition.h"

namespace corvane {

// Met when an exchange request is queued. The manager is looked up again at every Begin; without one in the
// loaded scenes Begin is a null-reference error.
class ExchangeEventListener : public PromptCondition {
public:
    bool IsDone() const override { return runtime_->done; }
    void Begin() override;
    void End() override;

    void MarkDone() { runtime_->done = true; }
    const platform::Ref<ExchangeManager>& Manager() const { return runtime_->manager; }

private:
    struct Runtime {
        bool done = false;
        platform::Subscription subscription;
        platform::Ref<ExchangeManager> manager;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
