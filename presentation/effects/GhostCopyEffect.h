#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/sound/SoundEvent.h"
#include "player/exchange/ExchangeEffectSettings.h"

namespace corvane {

// On a hittable object with a mesh filter: a shot of the exchange tool leaves a short-lived ghost copy of the
// object's mesh that fades in from the hit point.
class GhostCopyEffect : public platform::Behaviour {
public:
    static constexpr const char* kHitPointProperty = "_HitPoint";
    static constexpr const char* kGhostProperty = "_Ghost";
    static constexpr float kFadeDuration = 0.25f;
    static constexpr float kLifetime = 1.0f;

    static int HitPointPropertyId();

    GhostCopyEffect() = default;

    platform::Event<> Spawned;
    // Its delay is the fade's delay.
    platform::Ref<ExchangeEffectSettings> TimingSettings;
    // A mesh filter and a renderer on its root.
    platform::Ref<platform::GameObject> GhostPrefab;
    platform::SoundEvent GhostSound;

    // A ghost under this object (at the prefab's local pose) with this object's mesh, removed after a second.
    void Spawn(const platform::Vector3& hitPoint);
};

}  // namespace corvane
