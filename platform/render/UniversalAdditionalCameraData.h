#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace corvane::platform {

enum class CameraRenderType { Base, Overlay };

// The render pipeline's settings beside a camera: its role and, for a base camera, the overlay cameras
// drawn on top of it in stack order.
class UniversalAdditionalCameraData : public Component {
public:
    UniversalAdditionalCameraData() = default;
    UniversalAdditionalCameraData(const UniversalAdditionalCameraData& other) = default;

    CameraRenderType renderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    std::vector<Ref<Camera>>& cameraStack() { return cameraStack_; }
    const std::vector<Ref<Camera>>& cameraStack() const { return cameraStack_; }

    // The pipeline data of `camera`, added on first use as the pipeline does.
    static Ref<UniversalAdditionalCameraData> Of(const Ref<Camera>& camera);

private:
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> cameraStack_;
};

}  // namespace corvane::platform
