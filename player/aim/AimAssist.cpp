/*
 * Mixes the look input with a pull toward the target under the aim ray. ModifyLook casts the ray,
 * weighs the hit by aim point and screen size, then blends by that weight times the strength.
 * Weight rebuilds the shared edges first, because both measurements read them. A ray source must
 * be set, as Init does, before an enabled assist is asked to modify a look.
 */
#include "player/aim/AimAssist.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "foundation/input/InputService.h"
#include "foundation/settings/PublishedSetting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/system/Screen.h"
#include "player/camera/CameraLook.h"
#include "player/camera/MainCameraAccess.h"

namespace corvane {

using namespace corvane::platform;

void AimAssist::Init(CameraLook& cameraLook) {
    raySource = Ref<IRaySource>(static_cast<IRaySource*>(&cameraLook));
    setting_ = SettingsHub::Listen(SettingKeys::AimAssistKey, {this, &AimAssist::OnSettingChanged});
    // Reads the setting once now, so the assist does not wait for a first change to take it up.
    ReadSetting();
}

void AimAssist::OnSettingChanged() {
    ReadSetting();
}

void AimAssist::ReadSetting() {
    ApplyPublishedSetting<bool>(SettingKeys::AimAssistKey, assistEnabled, kSettingPrefix);
}

void AimAssist::OnValidate() {
    fullAssistScreenSize = std::min(noAssistScreenSize, fullAssistScreenSize);
}

Vector2 AimAssist::ModifyLook(Vector2 look) {
    if (!assistEnabled) {
        return look;
    }
    RaycastHit hit;
    if (!TryFindTarget(hit)) {
        return look;
    }
    // Only box faces have the edges the weighting measures, and the screen size needs a camera to project with;
    // anything else is no target for the assist.
    const auto* box = dynamic_cast<const BoxCollider*>(hit.collider().Get());
    if (box == nullptr || !MainCameraAccess::IsAvailable()) {
        return look;
    }
    const float weight = Weight(hit, *box);
    const Vector2 direction = AnglesToTarget(hit).normalized();
    float magnitude = look.magnitude();
    // With no look input the magnitude is 0 and the assist adds nothing. Moving raises it to the
    // minimum, so the view is drawn to the target even without look input.
    if (InputService::MoveValue().magnitude() > 0.0f) {
        magnitude = std::max(magnitude, minMovingLookSpeed);
    }
    const float share = Mathf::Clamp01(weight * strength);
    // Moves the look part of the way to a vector of that magnitude aimed at the target. Look (1,
    // 0), direction (0, 1) and share 0.3 give (0.7, 0.3).
    return look + (direction * magnitude - look) * share;
}

bool AimAssist::TryFindTarget(RaycastHit& hit) const {
    if (!Physics::Raycast(raySource->GetRay(), hit, std::numeric_limits<float>::max(), layerMask,
                          QueryTriggerInteraction::Collide)) {
        return false;
    }
    // Only the nearest hit is tested, so an untagged collider in front hides a tagged one behind
    // it. Trigger colliders count as hits too.
    return TagSet::HasTag(Ref<Component>(hit.collider()), targetTag);
}

Vector2 AimAssist::AnglesToTarget(const RaycastHit& hit) const {
    const Ref<Transform> own = transform();
    const Vector3 direction = (hit.transform()->position() - own->position()).normalized();
    const Vector3 forward = own->forward();
    const Vector3 right = own->right();
    const Vector3 up = Vector3::up();
    // Both vectors are flattened onto the horizontal plane, so a height difference does not affect
    // the yaw.
    const float yaw =
        Vector3::SignedAngle(Vector3::ProjectOnPlane(forward, up), Vector3::ProjectOnPlane(direction, up), up);
    const float pitch =
        Vector3::SignedAngle(Vector3::ProjectOnPlane(forward, right), Vector3::ProjectOnPlane(direction, right), right);
    // A positive turn about the right axis looks down, while the look input's y looks up, hence
    // the sign change.
    return {yaw, -pitch};
}

float AimAssist::Weight(const RaycastHit& hit, const BoxCollider& box) {
    BuildEdges(box);
    const float distance = DistanceToEdges(hit.point);
    // Each factor is 0 when its range is empty, which avoids dividing by zero and switches the
    // assist off. With the default fields, a distance of 0.75 gives 0.5 and a screen width of
    // 0.175 gives (-0.075 / -0.15) = 0.5, for a weight of 0.25.
    const float edgeFactor = edgeDistance == 0.0f ? 0.0f : Mathf::Clamp01(distance / edgeDistance);
    const float sizeFactor =
        noAssistScreenSize == fullAssistScreenSize
            ? 0.0f
            : Mathf::Clamp01((ScreenSize() - noAssistScreenSize) / (fullAssistScreenSize - noAssistScreenSize));
    return sizeFactor * edgeFactor;
}

void AimAssist::BuildEdges(const BoxCollider& box) {
    const Ref<Transform> frame = box.transform();
    const Vector3 centre = frame->TransformPoint(box.center());
    const float ex = box.size().x * 0.5f;
    const float ey = box.size().y * 0.5f;
    // The corners lie in the plane through the box's centre, at local z 0, and TransformVector
    // applies the object's rotation and scale to the offsets.
    const Vector3 c0 = centre + frame->TransformVector({-ex, -ey, 0.0f});
    const Vector3 c1 = centre + frame->TransformVector({-ex, ey, 0.0f});
    const Vector3 c2 = centre + frame->TransformVector({ex, ey, 0.0f});
    const Vector3 c3 = centre + frame->TransformVector({ex, -ey, 0.0f});
    // The order matters: ScreenSize takes entry 1, from c1 to c2, as the top edge.
    edges = {AimAssistEdge{c0, c1}, AimAssistEdge{c1, c2}, AimAssistEdge{c2, c3}, AimAssistEdge{c3, c0}};
}

float AimAssist::DistanceToEdges(const Vector3& point) const {
    float least = std::numeric_limits<float>::max();
    for (const AimAssistEdge& edge : edges) {
        least = std::min(least, DistanceToLine(point, edge));
    }
    return least;
}

float AimAssist::DistanceToLine(const Vector3& point, const AimAssistEdge& edge) {
    const Vector3 along = (edge.end - edge.start).normalized();
    // The projection is not limited to the edge's length. For a point inside the face's outline
    // the nearest line is still as far away as the nearest edge.
    const float s = Vector3::Dot(point - edge.start, along);
    return (point - (edge.start + along * s)).magnitude();
}

float AimAssist::ScreenSize() const {
    const Ref<Camera> camera = MainCameraAccess::Camera();
    const Vector3 start = camera->WorldToScreenPoint(edges[1].start, Camera::MonoOrStereoscopicEye::Mono);
    const Vector3 end = camera->WorldToScreenPoint(edges[1].end, Camera::MonoOrStereoscopicEye::Mono);
    return (end - start).magnitude() / static_cast<float>(Screen::width());
}

}  // namespace corvane
