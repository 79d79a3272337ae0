#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"

namespace corvane {

class ExchangeManager;

// Refuses to add an object that takes part in an exchange of the manager. Removing stays possible.
class NotExchangingRule : public platform::Behaviour, public IRule<TrackedAddContext> {
public:
    // Configuration; when empty or gone at start, the first active manager of the loaded scenes is kept.
    platform::Ref<ExchangeManager> manager;

    void Start() override;
    // Needs a manager: without one it raises a null-reference error.
    bool Accept(const TrackedAddContext& context) override;
};

}  // namespace corvane
