#pragma once

#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/exchange/ExchangeManager.h"
#include "puzzle/prompts/EventCondition.h"

namespace corvane {

// Met when an exchange request is queued. The manager is looked up again at every Begin; without one in the
// loaded scenes Begin is a null-reference error.
class ExchangeEventListener : public EventCondition {
public:
    const platform::Ref<ExchangeManager>& Manager() const { return runtime_->manager; }

protected:
    platform::Subscription Listen() override;

private:
    struct Runtime {
        platform::Ref<ExchangeManager> manager;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
