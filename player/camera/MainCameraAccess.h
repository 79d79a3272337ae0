#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace corvane {

// The main camera, for every component, through the scene's camera holder.
class MainCameraAccess {
public:
    // Both raise a null-reference error when there is no holder; Position also when its camera is unset.
    static platform::Ref<platform::Camera> Camera();
    static platform::Vector3 Position();
};

}  // namespace corvane
