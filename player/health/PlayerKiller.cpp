/*
 * Forwards the call to PlayerHealth with Killed as the cause.
 */
#include "player/health/PlayerKiller.h"

#include "player/health/PlayerHealth.h"

namespace corvane {

void PlayerKiller::Kill() {
    PlayerHealth::Kill(DeathCause::Killed);
}

}  // namespace corvane
