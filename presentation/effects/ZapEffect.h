#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/sound/SoundEvent.h"
#include "player/aim/IRaySource.h"
#include "player/exchange/ExchangeFireResult.h"

namespace corvane {

class Exchanger;

// Shows every shot of the player's exchange tool: a lightning beam from the muzzle to the hit point (or 100
// units along the aim ray for a miss), a ghost copy on objects with the ghost tag, and an impact for a hit
// that selected nothing.
class ZapEffect : public platform::Behaviour {
public:
    static constexpr float kMissDistance = 100.0f;
    static constexpr float kBeamLifetime = 3.0f;

    platform::InterfaceRef<IRaySource> RaySource;
    // A LightningPath on its root.
    platform::Ref<platform::GameObject> BeamPrefab;
    platform::Ref<platform::GameObject> ImpactPrefab;
    platform::Ref<platform::Transform> BeamOrigin;
    platform::Ref<Tag> GhostTag;
    platform::SoundEvent ZapSound;
    platform::SoundEvent ImpactSound;

    // Keeps the exchanger and follows its shots until this component is destroyed.
    void Init(const platform::Ref<Exchanger>& exchanger);
    // A kind outside 0 to 2 on a hit raises an argument-out-of-range error after the beam and the ghost.
    void OnExchangeHit(const ExchangeFireResult& result);
    // A beam instance under this object, played from the muzzle and removed after its lifetime.
    void SpawnBeam(const platform::Vector3& target, ExchangeFireKind kind);
    void SpawnImpact(const platform::Vector3& position, const platform::Vector3& normal);
    // True when the hit collider's own object carries the ghost tag, whether or not it shows a ghost copy.
    bool TrySpawnGhost(const platform::RaycastHit& hit);

    const platform::Ref<Exchanger>& exchanger() const { return runtime_->exchanger; }

private:
    // Set by Init; a copy starts unbound.
    struct Runtime {
        platform::Ref<Exchanger> exchanger;
    };
    platform::ResetOnCopy<Runtime> runtime_;
    platform::Subscription fired_;
};

}  // namespace corvane
