#pragma once

#include "platform/core/Behaviour.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Bursts all its pieces as soon as it starts, then removes itself.
class Shatter : public platform::Behaviour {
public:
    static constexpr float kRadius = 1.0f;
    static constexpr float kLifetime = 10.0f;

    platform::SoundEvent ShatterSound;

    void Start() override;
};

}  // namespace corvane
