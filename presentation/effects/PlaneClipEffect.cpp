/*
 * Feeds a clip material with a plane, the side its target is on and a reveal float. Init stores
 * the target and plane that Update reads, so it has to come before the first Update. Update then
 * compares the side with the last one and calls Replay on a change; Init calls it too, to start
 * the first reveal.
 */
#include "presentation/effects/PlaneClipEffect.h"

#include "foundation/materials/ShaderPropertyId.h"

#include "foundation/core/KillTweenIfActive.h"
#include "platform/math/Vector4.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int PlaneClipEffect::PlanePositionPropertyId() {
    return ShaderPropertyId<kPlanePositionProperty>();
}

int PlaneClipEffect::PlaneNormalPropertyId() {
    return ShaderPropertyId<kPlaneNormalProperty>();
}

int PlaneClipEffect::SidePropertyId() {
    return ShaderPropertyId<kSideProperty>();
}

int PlaneClipEffect::RevealPropertyId() {
    return ShaderPropertyId<kRevealProperty>();
}

Ref<Material> PlaneClipEffect::Material() const {
    return ClipRenderer->material();
}

void PlaneClipEffect::Init(const Ref<ExchangeableObject>& target, const Ref<Transform>& clipPlane) {
    runtime_->target = target;
    runtime_->clipPlane = clipPlane;
    const Ref<platform::Material> material = Material();
    material->SetVector(PlanePositionPropertyId(), Vector4(clipPlane->position()));
    material->SetVector(PlaneNormalPropertyId(), Vector4(clipPlane->forward()));
    Replay();
    if (target && target->effectMesh) {
        ClipMeshFilter->SetSharedMesh(target->effectMesh);
    }
}

void PlaneClipEffect::Replay() {
    KillTweenIfActive(runtime_->revealTween, false);
    // With the defaults the reveal waits 0.1 seconds, then runs for 0.1, so it ends 0.2 seconds
    // after the call.
    runtime_->revealTween = TweenFloat(Material(), 1.0f, RevealPropertyId(), RevealDuration)
                                .From(0.0f, true)
                                .SetEase(Ease::Linear)
                                .SetDelay(RevealDelay);
}

float PlaneClipEffect::SignedDistance(const Vector3& point, const Vector3& planePoint, const Vector3& planeNormal) {
    // Positive on the side the normal points to, and a true distance only for a unit normal. With
    // the plane at z = 2 facing +z, a point at z = 5 gives 3 and one at z = 1 gives -1, which
    // Update turns into side 1.
    return Vector3::Dot(point - planePoint, planeNormal);
}

void PlaneClipEffect::Update() {
    const Ref<Transform>& plane = runtime_->clipPlane;
    const float distance =
        SignedDistance(runtime_->target->transform()->position(), plane->position(), plane->forward());
    const int side = distance < 0.0f ? 1 : 0;
    Material()->SetFloat(SidePropertyId(), static_cast<float>(side));
    // Replaying without this check would restart the delay every frame, and the reveal would not
    // get going.
    if (side != runtime_->lastSide) {
        Replay();
        runtime_->lastSide = side;
    }
}

void PlaneClipEffect::OnDisable() {
    KillTweenIfActive(runtime_->revealTween, false);
}

}  // namespace corvane
