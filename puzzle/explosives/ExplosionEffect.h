#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/explosives/ExplosiveObject.h"

namespace corvane {

// Spawns the visual blast, sized to cover the blast sphere, when its explosive starts to detonate. It listens
// while enabled; each instance removes itself.
class ExplosionEffect : public platform::Behaviour {
public:
    static constexpr float kLifetime = 7.0f;

    platform::Ref<ExplosiveObject> Explosive;  // required
    platform::Ref<platform::GameObject> Prefab;
    platform::SoundEvent BlastSound;

    void Play();

    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription detonating_;
};

}  // namespace corvane
