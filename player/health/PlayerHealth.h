#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/store/Achievement.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundEvent.h"
#include "player/health/DeathCause.h"
#include "player/health/HealthState.h"

namespace corvane {

// The player's health from 0 to 100: drained while something hurts the player, refilled after a pause
// without damage, and ended in death, which is final for this instance. The static operations act on the
// live instance and raise a null-reference error without one.
class PlayerHealth : public Singleton<PlayerHealth> {
public:
    // Once per death, after the value event of the death.
    static platform::StaticEvent<DeathCause> Died;
    // The health as a fraction (value / 100); not clamped, so a drain may report below 0 and the last step of
    // a refill a little above 1.
    static platform::StaticEvent<float> ValueChanged;

    // Seconds a refill from 0 to 100 takes; a non-positive or vanishingly small duration refills at once.
    float regenDuration = 1.0f;
    // Seconds without damage before the refill starts.
    float regenDelay = 1.0f;
    platform::SoundEvent killSound;
    platform::SoundEvent depletedSound;
    // Unlocked on every death when set.
    platform::Ref<Achievement> deathAchievement;
    HealthState state = HealthState::Full;
    float value = 100.0f;
    float timer = 0.0f;
    bool hitThisFrame = false;

    // One frame of harm that empties a full health in secondsToEmpty seconds; a non-positive, NaN or vanishingly
    // small time empties it at once.
    static void Damage(float secondsToEmpty, DeathCause cause);
    // The same on this instance.
    void ApplyDamage(float secondsToEmpty, DeathCause cause);
    // Ignored once dead; otherwise posts the kill sound and dies.
    static void Kill(DeathCause cause);

    void Start() override;
    void Update() override;

private:
    void Die(DeathCause cause);
    void Regenerate(float deltaTime);
};

}  // namespace corvane
