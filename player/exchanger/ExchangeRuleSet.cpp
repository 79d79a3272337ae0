/*
 * Registers itself in its own rule list on awake and refuses a request whose B the manager reports
 * as exchanging.
 */
#include "player/exchanger/ExchangeRuleSet.h"

#include "platform/core/Engine.h"
#include "player/exchange/ExchangeManager.h"

namespace corvane {

using namespace corvane::platform;

void ExchangeRuleSet::Awake() {
    // Add raises on a duplicate, so one list takes this registration only once.
    rules->Add(Ref<IRule<ExchangeRequest>>(this));
}

void ExchangeRuleSet::Start() {
    if (!manager) {
        manager = Engine::Current().FindObjectOfType<ExchangeManager>();
    }
}

bool ExchangeRuleSet::Accept(const ExchangeRequest& request) {
    return !manager->IsExchanging(request.B);
}

}  // namespace corvane
