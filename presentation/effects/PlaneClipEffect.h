#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"
#include "player/exchange/ExchangeableObject.h"

namespace corvane {

// A companion of a body inside a plane-clip zone: it draws the body's effect mesh with a clip material whose
// plane is the zone's transform, tells the material every frame on which side of the plane the body is, and
// replays a short reveal whenever the body's pivot crosses the plane.
class PlaneClipEffect : public platform::Behaviour {
public:
    static constexpr const char* kPlanePositionProperty = "_ClipPlanePosition";
    static constexpr const char* kPlaneNormalProperty = "_ClipPlaneNormal";
    static constexpr const char* kSideProperty = "_ClipSide";
    // The lightning beam's fade float: one name serves both.
    static constexpr const char* kRevealProperty = "_Fade";

    static int PlanePositionPropertyId();
    static int PlaneNormalPropertyId();
    static int SidePropertyId();
    static int RevealPropertyId();

    platform::Ref<platform::MeshFilter> ClipMeshFilter;
    platform::Ref<platform::Renderer> ClipRenderer;
    float RevealDuration = 0.1f;
    float RevealDelay = 0.1f;

    // The body the effect belongs to, the zone transform that is its plane, the running reveal, and 1 when the
    // body was behind the plane at the last check.
    const platform::Ref<ExchangeableObject>& Target() const { return runtime_->target; }
    const platform::Ref<platform::Transform>& ClipPlane() const { return runtime_->clipPlane; }
    const platform::Tween& RevealTween() const { return runtime_->revealTween; }
    int LastSide() const { return runtime_->lastSide; }

    // The clip renderer's own material.
    platform::Ref<platform::Material> Material() const;

    // Binds the effect: the plane's position and forward axis go to the material (only here: a zone moved
    // later keeps them), the reveal restarts, and the body's effect mesh, when it has a live one, is drawn.
    void Init(const platform::Ref<ExchangeableObject>& target, const platform::Ref<platform::Transform>& clipPlane);
    // Restarts the reveal from 0, after the reveal delay.
    void Replay();
    static float SignedDistance(const platform::Vector3& point, const platform::Vector3& planePoint,
                                const platform::Vector3& planeNormal);

    // The side check. A body on the plane counts as in front. A body that was bound behind the plane replays
    // here once more, as the last side starts in front.
    void Update() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Ref<ExchangeableObject> target;
        platform::Ref<platform::Transform> clipPlane;
        platform::Tween revealTween;
        int lastSide = 0;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
