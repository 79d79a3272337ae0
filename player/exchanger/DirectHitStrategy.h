#pragma once

#include <memory>
#include <span>

#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/IExchangeStrategy.h"
#include "player/exchange/UniqueList.h"

namespace corvane {

// The exchange action: the player trades places with the targetable object under the aim, when the request
// rules accept it.
class DirectHitStrategy : public IExchangeStrategy {
public:
    static constexpr const char* kLogPrefix = "[Exchanger] ";
    static constexpr const char* kRefusedText = "Exchanging with '";

    using RuleList = std::shared_ptr<const UniqueList<ExchangeRequest>>;

    // The rules are the exchange rule set's list, shared so that rules added later count; it outlives the set.
    // A null list raises an argument-null error.
    DirectHitStrategy(ExchangeableRef own, RuleList rules);

    bool IsActive() override;
    bool TryCreate(std::span<const platform::RaycastHit> hits, int count,
                   std::shared_ptr<ExchangePair>& request) override;

    // The nearest hit's exchangeable when it can be targeted.
    static bool TryGetTarget(std::span<const platform::RaycastHit> hits, int count, ExchangeableRef& target);

private:
    ExchangeableRef own_;
    RuleList rules_;
};

}  // namespace corvane
