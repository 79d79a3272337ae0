/*
 * Models playback as two flags, emitting_ and paused_, plus lingerUntil_, a clock time up to which
 * a system that has stopped emitting still counts as playing. The public calls pass through
 * ForEach to this system alone or to the hierarchy, and Update advances time_ only while emitting,
 * ending or wrapping it at the duration.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace corvane::platform {

namespace {
double Now(bool unscaled) {
    return unscaled ? static_cast<double>(Time::unscaledTime()) : Time::timeAsDouble();
}
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other), main_(other.main_), shape_(other.shape_), emission_(other.emission_) {}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (const auto& system : GetComponentsInChildren<ParticleSystem>()) {
        action(*system);
    }
}

void ParticleSystem::PlaySelf() {
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // Counted before the state checks, so resuming a paused system or replaying a running one also
    // adds one, while a call on an inactive object does not.
    ++playCount_;
    if (paused_) {
        paused_ = false;
        return;
    }
    // Playing a system that already emits keeps its time; only a start from a stopped state
    // rewinds. A resume has returned above with its time intact.
    if (!emitting_) {
        time_ = 0.0f;
    }
    emitting_ = true;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    ++stopCount_;
    lastStopBehavior_ = behavior;
    // Read before the flags are cleared. Without it, a second stop would push lingerUntil_ further
    // out although nothing new was emitted.
    const bool wasRunning = emitting_ || paused_;
    emitting_ = false;
    paused_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        ++clearCount_;
        lingerUntil_ = 0.0;
    } else if (wasRunning) {
        lingerUntil_ = Now(main_.useUnscaledTime) + main_.startLifetime.constant;
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    ForEach(withChildren, [stopBehavior](ParticleSystem& system) { system.StopSelf(stopBehavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        // A system that is merely lingering is not paused, and its linger time keeps running out.
        if (system.emitting_) {
            system.emitting_ = false;
            system.paused_ = true;
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        ++system.clearCount_;
        system.lingerUntil_ = 0.0;
    });
}

bool ParticleSystem::isPlaying() const {
    return emitting_ || (!paused_ && Now(main_.useUnscaledTime) < lingerUntil_);
}

void ParticleSystem::OnEnable() {
    if (main_.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    paused_ = false;
    lingerUntil_ = 0.0;
}

void ParticleSystem::Update() {
    if (!emitting_) {
        return;
    }
    const float delta = main_.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    time_ += delta * main_.simulationSpeed;
    // A duration of zero or less never ends, even without looping, which also keeps fmod from
    // dividing by zero.
    if (time_ < main_.duration || main_.duration <= 0.0f) {
        return;
    }
    if (main_.loop) {
        // Keeps the overshoot, so loops do not drift: 5.2 with a duration of 5 becomes about 0.2.
        time_ = std::fmod(time_, main_.duration);
    } else {
        // A one-shot system stops emitting at the end of its duration; its particles live on.
        time_ = main_.duration;
        emitting_ = false;
        lingerUntil_ = Now(main_.useUnscaledTime) + main_.startLifetime.constant;
    }
}

}  // namespace corvane::platform
