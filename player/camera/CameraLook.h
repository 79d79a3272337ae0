#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "player/aim/AimAssist.h"
#include "player/aim/IRaySource.h"

namespace corvane {

// Turns the first-person view on the camera rig: once a frame, in the late update, it reads the look input, lets
// the aim assist bend it, applies sensitivity and inversion, integrates pitch and yaw, moves the rig onto the
// follow target and sets its rotation. It is also the game's one aim ray. Holds a cursor lock while enabled.
class CameraLook : public platform::Behaviour, public IRaySource {
public:
    static constexpr const char* kFieldOfViewPrefix = "Camera field of view: ";
    static constexpr const char* kSensitivityPrefix = "Camera sensitivity: ";
    static constexpr const char* kInvertXPrefix = "Camera invert X: ";
    static constexpr const char* kInvertYPrefix = "Camera invert Y: ";

    // Degrees; pitch stays within [minPitch, maxPitch] and yaw within [-180, 180] after each late update.
    float pitch = 0.0f;
    float yaw = 0.0f;
    float minPitch = -90.0f;
    float maxPitch = 90.0f;
    platform::Ref<AimAssist> aimAssist;
    platform::Ref<platform::CinemachineVirtualCamera> virtualCamera;
    platform::Ref<platform::Transform> followTarget;
    // The look input of the last late update, before sensitivity.
    platform::Vector2 lookInput;
    float sensitivity = 1.0f;
    bool invertX = false;
    bool invertY = false;

    // Called once by the spawner right after the rig is made. An empty target raises an argument-null error.
    void Init(const platform::Ref<platform::Transform>& target);

    void OnFieldOfViewChanged();
    void OnSensitivityChanged();
    void OnInvertXChanged();
    void OnInvertYChanged();

    // From the rig's position along its forward axis.
    platform::Ray GetRay() const override;
    // Takes the rotation's Euler X and Y as they come (0 to 360); the next late update wraps them.
    void SetRotation(const platform::Quaternion& rotation);
    float Pitch() const { return pitch; }
    void SetPitch(float value) { pitch = value; }
    float Yaw() const { return yaw; }
    void SetYaw(float value) { yaw = value; }

    // Wraps once into [-180, 180] (one step only), then clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SubscriptionList settings_;
};

}  // namespace corvane
