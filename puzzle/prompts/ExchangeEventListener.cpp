/*
 * Looks up the exchange manager, keeps it, and ties the condition to its RequestQueued event.
 */
#include "puzzle/prompts/ExchangeEventListener.h"

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

Subscription ExchangeEventListener::Listen() {
    runtime_->manager = Engine::Current().FindObjectOfType<ExchangeManager>();
    return MarkDoneOn(runtime_->manager->RequestQueued);
}

}  // namespace corvane
