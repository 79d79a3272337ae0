/*
 * Spawns a short-lived copy under this object, gives it this object's mesh and the hit point, then
 * fades one material float in on it. Nothing keeps the ghost afterwards; its destruction is
 * scheduled at spawn.
 */
#include "presentation/effects/GhostCopyEffect.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "platform/core/Instantiate.h"
#include "platform/math/Vector4.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int GhostCopyEffect::HitPointPropertyId() {
    return ShaderPropertyId<kHitPointProperty>();
}

void GhostCopyEffect::Spawn(const Vector3& hitPoint) {
    const Ref<GameObject> ghost = Instantiate(GhostPrefab, transform(), false);
    ghost->GetComponent<MeshFilter>()->SetMesh(GetComponent<MeshFilter>()->mesh());
    const Ref<Material> material = ghost->GetComponent<Renderer>()->material();
    material->SetVector(HitPointPropertyId(), Vector4(hitPoint.x, hitPoint.y, hitPoint.z, 0.0f));
    GhostSound.Post(ghost);
    // Listeners are told once the ghost has its mesh and hit point, but before its fade is set up.
    Spawned.Raise();
    TweenFloat(material, 1.0f, kGhostProperty, kFadeDuration)
        .From(0.0f)
        .SetEase(Ease::OutQuad)
        .SetDelay(TimingSettings->delay);
    // The lifetime counts from the spawn, not from the end of the fade, so a longer delay leaves
    // less time for the finished ghost.
    Destroy(ghost, kLifetime);
}

}  // namespace corvane
