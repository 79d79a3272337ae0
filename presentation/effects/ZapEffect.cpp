/*
 * Turns each result fired by the exchanger into beams, ghosts, impacts and sounds. Init subscribes
 * OnExchangeHit, which spawns a beam for a hit and a miss alike and then, for a hit, tries the
 * ghost before deciding on the impact. The ghost test therefore has a double role: it shows the
 * copy and its answer can suppress the impact.
 */
#include "presentation/effects/ZapEffect.h"

#include <string>
#include "foundation/tags/TagSet.h"

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "player/exchanger/Exchanger.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "presentation/effects/LightningPath.h"

namespace corvane {

using namespace corvane::platform;

void ZapEffect::Init(const Ref<Exchanger>& exchanger) {
    runtime_->exchanger = exchanger;
    fired_ = runtime_->exchanger->Fired.Subscribe(this, &ZapEffect::OnExchangeHit);
}

void ZapEffect::OnExchangeHit(const ExchangeFireResult& result) {
    if (!result.Hit.has_value()) {
        const Ray ray = RaySource->GetRay();
        // A miss carries no hit point, so the beam ends on the aim ray and is played with the
        // Selected kind, whatever kind the result holds.
        SpawnBeam(ray.origin() + ray.direction() * kMissDistance, ExchangeFireKind::Selected);
        return;
    }
    const RaycastHit& hit = *result.Hit;
    SpawnBeam(hit.point, result.Kind);
    const bool ghost = TrySpawnGhost(hit);
    switch (result.Kind) {
        case ExchangeFireKind::None:
            // A tagged object gets no impact, even when it has no ghost component to show.
            if (!ghost) {
                SpawnImpact(hit.point, hit.normal);
            }
            break;
        case ExchangeFireKind::Selected:
        case ExchangeFireKind::Deselected:
            break;
        default:
            throw ArgumentOutOfRangeError(std::string());
    }
}

void ZapEffect::SpawnBeam(const Vector3& target, ExchangeFireKind kind) {
    const Ref<GameObject> beam = Instantiate(BeamPrefab, transform());
    const Ref<LightningPath> path = beam->GetComponent<LightningPath>();
    path->Play(BeamOrigin->position(), target, static_cast<int>(kind));
    ZapSound.Post(gameObject());
    Destroy(beam, kBeamLifetime);
}

void ZapEffect::SpawnImpact(const Vector3& position, const Vector3& normal) {
    // The instance's forward axis is turned along the surface normal, so it faces away from the
    // surface that was hit.
    const Ref<GameObject> impact = Instantiate(ImpactPrefab, position, Quaternion::LookRotation(normal, Vector3::up()));
    ImpactSound.Post(impact);
}

bool ZapEffect::TrySpawnGhost(const RaycastHit& hit) {
    const Ref<Collider> collider = hit.collider();
    if (!TagSet::HasTag(*collider, GhostTag)) {
        return false;
    }
    if (const Ref<GhostCopyEffect> ghost = collider->GetComponent<GhostCopyEffect>()) {
        ghost->Spawn(hit.point);
    }
    return true;
}

}  // namespace corvane
