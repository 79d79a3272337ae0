#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "player/aim/IRaySource.h"
#include "player/aim/LayerMaskAsset.h"
#include "player/hover/IHoverable.h"

namespace corvane {

// Casts the aim ray every frame and tells the hoverable under it. While the aim rests on one object it hears
// "not hovered" and then its current hoverability each frame, so one that stops being hoverable loses the
// hovered look in the next frame; the last one is told "not hovered" once when the aim leaves it.
class HoverRaycaster : public platform::Behaviour {
public:
    HoverRaycaster() = default;

    // Configuration; the ray source and the layer mask are required.
    platform::InterfaceRef<IRaySource> raySource;
    float maxDistance = 0.0f;  // metres; nothing is hit until it is configured
    platform::Ref<LayerMaskAsset> layerMask;

    // The object last told that it is hovered.
    const platform::Ref<IHoverable>& hovered() const { return runtime_->hovered; }

    void Update() override;

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<IHoverable> hovered{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
