#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/IRule.h"
#include "player/exchange/UniqueList.h"

namespace corvane {

class ExchangeManager;

// The request rules of the direct-hit strategy. The set is its own first rule: it refuses a target that takes
// part in a running exchange. Zones add and remove their rules in the list while the level runs.
class ExchangeRuleSet : public platform::Behaviour, public IRule<ExchangeRequest> {
public:
    using SharedRules = std::shared_ptr<UniqueList<ExchangeRequest>>;
    static SharedRules NewRules() { return std::make_shared<UniqueList<ExchangeRequest>>(); }

    // Shared with the exchanger that consults it; it outlives this component where the exchanger holds it. A
    // copy's list starts empty, and the copy registers itself on awake.
    platform::ResetOnCopy<SharedRules, &NewRules> rules;
    // Configuration; when empty or gone at start, the first active manager of the loaded scenes is kept.
    platform::Ref<ExchangeManager> manager;

    void Awake() override;
    void Start() override;
    // Looks only at the target (B); needs a manager, else a null-reference error.
    bool Accept(const ExchangeRequest& request) override;
};

}  // namespace corvane
