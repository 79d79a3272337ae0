/*
 * Start flashes and returns without waiting; a coroutine sits out the delay, then enables the
 * behaviour before the collider.
 */
#include "puzzle/explosives/DelayedEnableExchangeable.h"

namespace corvane {

using namespace corvane::platform;

void DelayedEnableExchangeable::Start() {
    Flash();
    StartCoroutine(EnableLater());
}

Coroutine DelayedEnableExchangeable::EnableLater() {
    co_await WaitForSeconds(EnableDelay);
    DelayedBehaviour->SetEnabled(true);
    DelayedCollider->SetEnabled(true);
}

}  // namespace corvane
