#pragma once

#include "foundation/core/Singleton.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace corvane {

// Names the main camera of the loaded scenes.
class MainCameraHolder : public Singleton<MainCameraHolder> {
public:
    platform::Ref<platform::Camera> camera;
};

}  // namespace corvane
