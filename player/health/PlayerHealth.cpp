#include "player/health/PlayerHealth.h"

#include <cmath>
#include <optional>

#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

StaticEvent<DeathCause> PlayerHealth::Died;
StaticEvent<float> PlayerHealth::ValueChanged;

namespace {

constexpr float kFullHealth = 100.0f;

// This frame's share of the full health changed over `seconds`; none when the time is zero, negative or so
// small that the rate is infinite (and NaN in a paused frame): the whole change then happens at once. A paused
// frame changes nothing.
std::optional<float> FrameShare(float seconds, float deltaTime) {
    const float share = deltaTime > 0.0f ? deltaTime * (kFullHealth / seconds) : 0.0f;
    if (seconds > 0.0f && std::isfinite(share)) {
        return share;
    }
    return std::nullopt;
}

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
    // Harm too quick to drain at a finite rate (or that would heal) empties the health now.
    if (const auto drain = FrameShare(secondsToEmpty, Time::deltaTime())) {
        value -= *drain;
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
    // A regeneration too quick to refill at a finite rate refills at once.
    if (const auto refill = FrameShare(regenDuration, deltaTime)) {
        value += *refill;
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
