/*
 * Turns the explosive's Detonating event into a spawned effect with sound. The subscription lasts
 * from OnEnable to OnDisable, so the event spawns nothing while the component is disabled.
 */
#include "puzzle/explosives/ExplosionEffect.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

void ExplosionEffect::OnEnable() {
    detonating_ = Explosive->Detonating.Subscribe(this, &ExplosionEffect::Play);
}

void ExplosionEffect::OnDisable() {
    detonating_.Reset();
}

// A radius of 3 scales the instance to 6 on each axis.
void ExplosionEffect::Play() {
    const Ref<GameObject> instance = Instantiate(Prefab, transform()->position(), Quaternion::identity());
    BlastSound.Post(instance);
    // A unit-diameter effect then covers the blast sphere.
    instance->transform()->SetLocalScale(Vector3::one() * Explosive->Radius * 2.0f);
    Destroy(instance, kLifetime);
}

}  // namespace corvane
