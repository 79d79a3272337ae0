#include "player/health/PlayerHealth.h"

#include <cmath>

#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<DeathCause> PlayerHealth::Died;
StaticEvent<float> PlayerHealth::ValueChanged;

namespace {

constexpr float kFullHealth = 100.0f;

}  // namespace

void PlayerHealth::Damage(float secondsToEmpty, DeathCause cause) {
    Instance()->ApplyDamage(secondsToEmpty, cause);
}

void PlayerHealth::ApplyDamage(float secondsToEmpty, DeathCause cause) {
    if (state == HealthState::Dead) {
        return;
    }
    hitThisFrame = true;
    state = HealthState::Hit;
    // A zero, negative or vanishingly small time would drain at an infinite rate (or heal): such harm empties
    // the health now; a paused frame drains nothing.
    const float deltaTime = Time::deltaTime();
    const float drain = deltaTime > 0.0f ? deltaTime * (kFullHealth / secondsToEmpty) : 0.0f;
    if (secondsToEmpty > 0.0f && std::isfinite(drain)) {
        value -= drain;
    } else {
        value = 0.0f;
    }
    ValueChanged.Raise(value / kFullHealth);
    if (value <= 0.0f) {
        depletedSound.Post(gameObject());
        Die(cause);
    }
}

void PlayerHealth::Kill(DeathCause cause) {
    const Ref<PlayerHealth> health = Instance();
    if (health->state == HealthState::Dead) {
        return;
    }
    health->killSound.Post(health->gameObject());
    health->Die(cause);
}

void PlayerHealth::Die(DeathCause cause) {
    // Without an achievement the death still happens and is announced.
    if (deathAchievement) {
        deathAchievement->Unlock();
    }
    state = HealthState::Dead;
    value = 0.0f;
    ValueChanged.Raise(0.0f);
    Died.Raise(cause);
}

void PlayerHealth::Start() {
    value = kFullHealth;
    ValueChanged.Raise(1.0f);
}

void PlayerHealth::Update() {
    const float deltaTime = Time::deltaTime();
    switch (state) {
        case HealthState::Full:
        case HealthState::Dead:
            return;
        case HealthState::Hit:
            if (!hitThisFrame) {
                state = HealthState::Delay;
            }
            timer = regenDelay;
            hitThisFrame = false;
            return;
        case HealthState::Delay:
            timer -= deltaTime;
            if (timer <= 0.0f) {
                timer = regenDuration;
                state = HealthState::Regenerate;
            }
            return;
        case HealthState::Regenerate:
            Regenerate(deltaTime);
            return;
    }
}

void PlayerHealth::Regenerate(float deltaTime) {
    // A non-positive or vanishingly small duration would make the rate infinite (and NaN in a paused frame):
    // refill at once; a paused frame refills nothing.
    const float refill = deltaTime > 0.0f ? deltaTime * (kFullHealth / regenDuration) : 0.0f;
    if (regenDuration > 0.0f && std::isfinite(refill)) {
        value += refill;
    } else {
        value = kFullHealth;
    }
    ValueChanged.Raise(value / kFullHealth);
    if (value >= kFullHealth) {
        value = kFullHealth;
        state = HealthState::Full;
    }
}

}  // namespace corvane
