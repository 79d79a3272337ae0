/*
 * Passes a blast on to PlayerHealth as a death by explosion.
 */
#include "player/health/KillTrigger.h"

#include "player/health/PlayerHealth.h"

namespace corvane {

void KillTrigger::OnBlast(ExplosiveObject& /*explosive*/) {
    PlayerHealth::Kill(DeathCause::Explosion);
}

}  // namespace corvane
