/*
 * Turns a positive targetedCount into one frame's worth of sensor damage per Update.
 */
#include "player/health/DamageZone.h"

#include "player/health/PlayerHealth.h"

namespace corvane {

void DamageZone::Update() {
    if (targetedCount > 0) {
        PlayerHealth::Damage(secondsToEmpty, DeathCause::Sensor);
    }
}

}  // namespace corvane
