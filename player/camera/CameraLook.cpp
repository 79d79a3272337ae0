#include "player/camera/CameraLook.h"

#include <memory>
#include <string>

#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputService.h"
#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/system/Cursor.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void CameraLook::Init(const Ref<Transform>& target) {
    if (!target) {
        throw ArgumentNullError("followTarget");
    }
    followTarget = target;
    yaw = target->eulerAngles().y;
    aimAssist->Init(*this);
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
    std::shared_ptr<const Setting<int>> setting;
    if (SettingsHub::TryGet(SettingKeys::FieldOfViewKey, setting)) {
        virtualCamera->lens().FieldOfView = static_cast<float>(setting->Value);
    }
    Debug::Log(kFieldOfViewPrefix + Format("{0}", virtualCamera->lens().FieldOfView));
}

void CameraLook::OnSensitivityChanged() {
    std::shared_ptr<const Setting<float>> setting;
    if (SettingsHub::TryGet(SettingKeys::SensitivityKey, setting)) {
        sensitivity = setting->Value;
    }
    Debug::Log(kSensitivityPrefix + Format("{0}", sensitivity));
}

void CameraLook::OnInvertXChanged() {
    std::shared_ptr<const Setting<bool>> setting;
    if (SettingsHub::TryGet(SettingKeys::InvertXKey, setting)) {
        invertX = setting->Value;
    }
    Debug::Log(std::string(kInvertXPrefix) + BoolText(invertX));
}

void CameraLook::OnInvertYChanged() {
    std::shared_ptr<const Setting<bool>> setting;
    if (SettingsHub::TryGet(SettingKeys::InvertYKey, setting)) {
        invertY = setting->Value;
    }
    Debug::Log(std::string(kInvertYPrefix) + BoolText(invertY));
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
    if (invertY) {
        look.y = -look.y;
    }
    pitch = ClampAngle(pitch - look.y, minPitch, maxPitch);
    if (invertX) {
        look.x = -look.x;
    }
    yaw = ClampAngle(yaw + look.x, -180.0f, 180.0f);
    const Ref<Transform> own = transform();
    // The spawner always sets the target; a rig without one keeps its place and still turns.
    if (followTarget) {
        own->SetPosition(followTarget->position());
    }
    own->SetRotation(Quaternion::Euler(pitch, yaw, 0.0f));
}

void CameraLook::OnEnable() {
    CursorLockManager::AddLock(Ref<Object>(this), CursorLockMode::Locked, 1);
}

void CameraLook::OnDisable() {
    CursorLockManager::RemoveLock(Ref<Object>(this));
}

}  // namespace corvane
