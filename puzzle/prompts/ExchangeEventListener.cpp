#include "puzzle/prompts/ExchangeEventListener.h"

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

void ExchangeEventListener::Begin() {
    runtime_->manager = Engine::Current().FindObjectOfType<ExchangeManager>();
    runtime_->subscription = runtime_->manager->RequestQueued.Subscribe(this, &ExchangeEventListener::MarkDone);
}

void ExchangeEventListener::End() {
    runtime_->subscription.Reset();
}

}  // namespace corvane
