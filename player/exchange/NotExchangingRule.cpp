/*
 * Vetoes adding an object while the manager reports it as exchanging; Start settles which manager
 * before Accept asks it.
 */
#include "player/exchange/NotExchangingRule.h"

#include "platform/core/Engine.h"
#include "player/exchange/ExchangeManager.h"

namespace corvane {

void NotExchangingRule::Start() {
    if (!manager) {
        manager = platform::Engine::Current().FindObjectOfType<ExchangeManager>();
    }
}

bool NotExchangingRule::Accept(const TrackedAddContext& context) {
    return !manager->IsExchanging(context.object);
}

}  // namespace corvane
