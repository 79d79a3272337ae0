#pragma once

#include <string>
#include <utility>

#include "platform/core/ScriptableObject.h"
#include "platform/physics/LayerMask.h"

namespace corvane {

// Layers an aiming component's ray may hit, shared by the components that reference the asset and read at
// each cast, so a change reaches all of them at once.
class LayerMaskAsset : public platform::ScriptableObject {
public:
    LayerMaskAsset() = default;
    explicit LayerMaskAsset(std::string name, platform::LayerMask layers = {})
        : ScriptableObject(std::move(name)), mask(layers) {}

    platform::LayerMask mask;
};

}  // namespace corvane
