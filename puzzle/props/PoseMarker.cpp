/*
 * Swaps one material copy into the listed renderers while the marker is enabled, refreshes its
 * direction and flag each frame, and puts the source back on disable or destroy. An animation
 * event ends the marker's life through Complete. ApplyMaterial has to run before UpdateMaterial
 * has any effect, since the latter returns while no copy exists.
 */
#include "puzzle/props/PoseMarker.h"

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"

namespace corvane {

using namespace corvane::platform;

const int PoseMarker::DirectionPropertyId = Shader::PropertyToID("_MarkerDirection");
const int PoseMarker::FlagPropertyId = Shader::PropertyToID("_MarkerFlag");
const int PoseMarker::TriggerHash = Animator::StringToHash("Pose");

void PoseMarker::ApplyMaterial() {
    if (!sourceMaterial) {
        return;
    }
    runtime_->materialInstance = Material::Create(sourceMaterial);
    for (const auto& renderer : renderers) {
        renderer->SetSharedMaterial(runtime_->materialInstance);
    }
    // Fills the new copy at once, so it does not wait for the next Update to get its direction and
    // flag.
    UpdateMaterial();
}

void PoseMarker::RestoreMaterial() {
    if (!sourceMaterial) {
        return;
    }
    // Restore runs on disable and again on destroy: the copy is already gone the second time.
    if (runtime_->materialInstance) {
        platform::DestroyImmediate(runtime_->materialInstance);
    }
    for (const auto& renderer : renderers) {
        renderer->SetSharedMaterial(sourceMaterial);
    }
}

void PoseMarker::UpdateMaterial() {
    if (!runtime_->materialInstance) {
        return;
    }
    const Vector3 forward = transform()->forward();
    runtime_->materialInstance->SetVector(DirectionPropertyId, Vector4(forward.x, forward.y, forward.z, 0.0f));
    runtime_->materialInstance->SetFloat(FlagPropertyId, markerFlag ? 1.0f : 0.0f);
}

void PoseMarker::PlayTrigger() {
    if (animator) {
        animator->SetTrigger(TriggerHash);
    }
}

void PoseMarker::Complete(const AnimationEvent&) {
    if (!poseTarget) {
        throw NullReferenceError("PoseMarker has no pose target");
    }
    poseTarget->SetPositionAndRotation(transform()->position(), transform()->rotation());
    // Raised after the target has its final pose and before the marker is destroyed, so handlers
    // can read both.
    Completed.Raise();
    platform::Destroy(gameObject());
}

}  // namespace corvane
