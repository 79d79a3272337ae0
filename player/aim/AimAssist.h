#pragma once

#include <array>

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/math/Vector2.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "player/aim/AimAssistEdge.h"
#include "player/aim/IRaySource.h"

namespace corvane {

class CameraLook;

// Bends the look input toward a tagged target that the aim ray already rests on. The share grows with the
// aim point's distance from the target face's edges and shrinks as the target grows on screen. Sits on the
// camera rig; its transform is the view's frame. Runs inside the camera look's late update.
class AimAssist : public platform::Behaviour {
public:
    static constexpr const char* kSettingPrefix = "Aim assist enabled: ";

    platform::LayerMask layerMask;
    platform::Ref<Tag> targetTag;
    float strength = 0.3f;
    // Least magnitude of the assisted look while the player moves.
    float minMovingLookSpeed = 0.2f;
    // Aim-point distance from the face edges at which the edge factor reaches 1, in metres.
    float edgeDistance = 1.5f;
    // Target widths on screen, as fractions of the screen width, at which the size factor is 0 and 1.
    float noAssistScreenSize = 0.25f;
    float fullAssistScreenSize = 0.1f;
    platform::Ref<IRaySource> raySource;
    // The face edges of the last weighted target.
    std::array<AimAssistEdge, 4> edges{};
    bool assistEnabled = false;

    void Init(CameraLook& cameraLook);
    void OnSettingChanged();
    // Editor validation: the full-assist size never exceeds the no-assist size.
    void OnValidate();

    // x turns right, y looks up, in the units of the look input. Without a tagged target under the ray, with a
    // target that has no box collider, or without a main camera to measure it, the look comes back unchanged.
    platform::Vector2 ModifyLook(platform::Vector2 look);

    bool TryFindTarget(platform::RaycastHit& hit) const;
    // Yaw and negated pitch in degrees from the view's forward to the target object's position.
    platform::Vector2 AnglesToTarget(const platform::RaycastHit& hit) const;
    // The weight of a hit on a box collider; needs a main camera.
    float Weight(const platform::RaycastHit& hit, const platform::BoxCollider& box);
    void BuildEdges(const platform::BoxCollider& box);
    float DistanceToEdges(const platform::Vector3& point) const;
    // Distance to the infinite line through the edge.
    static float DistanceToLine(const platform::Vector3& point, const AimAssistEdge& edge);
    // Width of the top edge on screen, as a fraction of the screen width.
    float ScreenSize() const;

private:
    void ReadSetting();

    platform::Subscription setting_;
};

}  // namespace corvane
