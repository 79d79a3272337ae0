/*
 * Adds a display flag and a count to the base explosive's exchange phases. Prepare raises the flag
 * before the base phase. Finish lowers it, runs the base phase, waits for the effect and only then
 * decrements, so a finish cut short before that point leaves the count as it was.
 */
#include "puzzle/explosives/CountdownExplosive.h"

#include "platform/core/Errors.h"
#include "puzzle/explosives/ExplosiveCounterDisplay.h"

namespace corvane {

using namespace corvane::platform;

void CountdownExplosive::Awake() {
    runtime_->count = StartCount;
}

void CountdownExplosive::SetDisplayExchanging(bool exchanging) const {
    if (!Display) {
        throw NullReferenceError("The countdown explosive has no counter display.");
    }
    Display->Animator->SetBool(ExplosiveCounterDisplay::ExchangingBool(), exchanging);
}

Coroutine CountdownExplosive::Prepare() {
    SetDisplayExchanging(true);
    co_await ExplosiveObject::Prepare();
}

Coroutine CountdownExplosive::Finish(Vector3 offset) {
    SetDisplayExchanging(false);
    co_await ExplosiveObject::Finish(offset);
    // Without effect settings the exchange has no effect to wait for.
    co_await WaitForSeconds(effectSettings ? effectSettings->duration : 0.0f);
    runtime_->count -= 1;
    CountChanged.Raise(runtime_->count);
    // The count is read again after the event. From 1, the decrement gives 0 and the explosion
    // starts; from 2, it gives 1 and nothing more happens.
    if (runtime_->count <= 0) {
        StartExplosion();
    }
    co_await NextFrame{};
}

}  // namespace corvane
