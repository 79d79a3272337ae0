#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "player/aim/LayerMaskAsset.h"
#include "player/camera/CameraLook.h"

namespace corvane {

// Uses the interactable under the aim when the use action fires, if it is hoverable at that moment.
class HoverInteractor : public platform::Behaviour {
public:
    HoverInteractor() = default;

    // Raised after a successful use.
    platform::Event<> Interacted;

    // Configuration; the layer mask is required.
    float maxDistance = 3.0f;  // metres
    platform::Ref<LayerMaskAsset> layerMask;

    // The view whose aim ray the use casts; set by the spawner, required.
    const platform::Ref<CameraLook>& cameraLook() const { return cameraLook_; }
    void SetCameraLook(const platform::Ref<CameraLook>& look) { cameraLook_ = look; }

    void Update() override;

private:
    platform::Ref<CameraLook> cameraLook_;
};

}  // namespace corvane
