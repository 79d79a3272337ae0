#pragma once

#include <string>

#include "platform/core/ScriptableObject.h"
#include "platform/render/Camera.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "player/aim/AimAssist.h"
#include "player/camera/CameraLook.h"
#include "player/camera/MainCameraHolder.h"
#include "tests/foundation/input/InputServiceFixture.h"

namespace corvane::testing {

// The input services and devices, plus a camera rig (camera look, aim assist, virtual camera) that follows a
// target object, and a main camera on the rig.
class CameraRigFixture : public InputServiceFixture {
protected:
    CameraRigFixture() { MakeServices(); }

    // A rig as the spawner makes it: built inactive from its parts, then activated and initialised.
    void MakeRig(const platform::Vector3& targetPosition = {},
                 const platform::Quaternion& targetRotation = platform::Quaternion::identity()) {
        auto target = MakeObject("Follow Target")->transform();
        target->SetPositionAndRotation(targetPosition, targetRotation);
        MakeRig(target);
    }

    void MakeRig(const platform::Ref<platform::Transform>& target) {
        follow = target;
        auto object = MakeObject("Camera Rig");
        object->SetActive(false);
        virtualCamera = object->AddComponent<platform::CinemachineVirtualCamera>();
        assist = object->AddComponent<AimAssist>();
        look = object->AddComponent<CameraLook>();
        look->aimAssist = assist;
        look->virtualCamera = virtualCamera;
        object->SetActive(true);
        look->Init(follow);
    }

    // The main camera sits on the rig, so it sees what the aim ray sees.
    void AddMainCamera() {
        camera = look->gameObject()->AddComponent<platform::Camera>();
        MakeComponent<MainCameraHolder>("Main Camera Holder")->camera = camera;
    }

    // Lines of the type that contain the text.
    int LogLines(platform::LogType type, const std::string& text) {
        int count = 0;
        for (const std::string& message : log().Messages(type)) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    platform::Ref<platform::Transform> follow;
    platform::Ref<platform::CinemachineVirtualCamera> virtualCamera;
    platform::Ref<AimAssist> assist;
    platform::Ref<CameraLook> look;
    platform::Ref<platform::Camera> camera;
};

}  // namespace corvane::testing
