/*
 * Runs the first-person view from look input and player settings. Init ties it to a target and
 * loads four settings that handlers keep current; each LateUpdate then turns input into pitch and
 * yaw, which persist between frames, and writes them to the rig. SetRotation changes only those
 * two angles, so the view follows at the next LateUpdate.
 */
#include "player/camera/CameraLook.h"

#include <memory>
#include <string>

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputService.h"
#include "foundation/settings/PublishedSetting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/system/Cursor.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

void CameraLook::Init(const Ref<Transform>& target) {
    if (!target) {
        throw ArgumentNullError("followTarget");
    }
    followTarget = target;
    // Starts the view facing the way the target does.
    yaw = target->eulerAngles().y;
    aimAssist->Init(*this);
    // Clearing first keeps a repeated Init from listening twice. Each handler is also called once
    // by hand, so the published value applies without waiting for a change.
    settings_.Clear();
    settings_ += SettingsHub::Listen(SettingKeys::FieldOfViewKey, {this, &CameraLook::OnFieldOfViewChanged});
    OnFieldOfViewChanged();
    settings_ += SettingsHub::Listen(SettingKeys::SensitivityKey, {this, &CameraLook::OnSensitivityChanged});
    OnSensitivityChanged();
    settings_ += SettingsHub::Listen(SettingKeys::InvertXKey, {this, &CameraLook::OnInvertXChanged});
    OnInvertXChanged();
    settings_ += SettingsHub::Listen(SettingKeys::InvertYKey, {this, &CameraLook::OnInvertYChanged});
    OnInvertYChanged();
}

void CameraLook::OnFieldOfViewChanged() {
    ApplyPublishedSetting<int>(SettingKeys::FieldOfViewKey, virtualCamera->lens().FieldOfView, kFieldOfViewPrefix);
}

void CameraLook::OnSensitivityChanged() {
    ApplyPublishedSetting<float>(SettingKeys::SensitivityKey, sensitivity, kSensitivityPrefix);
}

void CameraLook::OnInvertXChanged() {
    ApplyPublishedSetting<bool>(SettingKeys::InvertXKey, invertX, kInvertXPrefix);
}

void CameraLook::OnInvertYChanged() {
    ApplyPublishedSetting<bool>(SettingKeys::InvertYKey, invertY, kInvertYPrefix);
}

Ray CameraLook::GetRay() const {
    const Ref<Transform> own = transform();
    return Ray(own->position(), own->forward());
}

void CameraLook::SetRotation(const Quaternion& rotation) {
    const Vector3 euler = rotation.eulerAngles();
    pitch = euler.x;
    yaw = euler.y;
}

float CameraLook::ClampAngle(float angle, float min, float max) {
    // With limits -90 and 90, 350 wraps to -10 and is kept. Only one turn is taken off: 600
    // becomes 240 and is then cut to the maximum.
    if (angle < -180.0f) {
        angle += 360.0f;
    } else if (angle > 180.0f) {
        angle -= 360.0f;
    }
    if (angle < min) {
        return min;
    }
    if (angle > max) {
        return max;
    }
    return angle;
}

void CameraLook::LateUpdate() {
    // The service already turns a gamepad's rate into this frame's share; it is not scaled again here.
    lookInput = InputService::LookValue();
    Vector2 look = aimAssist->ModifyLook(lookInput * sensitivity);
    // Inversion comes after the aim assist, which therefore sees the uninverted look.
    if (invertY) {
        look.y = -look.y;
    }
    pitch = ClampAngle(pitch - look.y, minPitch, maxPitch);
    if (invertX) {
        look.x = -look.x;
    }
    // Yaw 179 plus a look of 3 gives 182, which wraps to -178, so turning carries on past the
    // seam.
    yaw = ClampAngle(yaw + look.x, -180.0f, 180.0f);
    const Ref<Transform> own = transform();
    // The spawner always sets the target; a rig without one keeps its place and still turns.
    if (followTarget) {
        own->SetPosition(followTarget->position());
    }
    own->SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
}

void CameraLook::OnEnable() {
    // Registered under this component, the same key OnDisable removes it by.
    CursorLockManager::AddLock(Ref<Object>(this), CursorLockMode::Locked, 1);
}

void CameraLook::OnDisable() {
    CursorLockManager::RemoveLock(Ref<Object>(this));
}

}  // namespace corvane
