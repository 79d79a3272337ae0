/*
 * Keeps one table of 32 layer names, indexed by layer number, and translates between names,
 * numbers and bit masks. Lookups and renames share the table behind Names(), and GetMask builds on
 * NameToLayer.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"

namespace corvane::platform {

namespace {

struct LayerNames {
    std::array<std::string, LayerMask::kLayerCount> names{};
    // Slots not set here stay empty, which is how an unnamed layer is stored.
    LayerNames() {
        names[0] = "Default";
        names[1] = "TransparentFX";
        names[2] = "Ignore Raycast";
        names[4] = "Water";
        names[5] = "UI";
    }
};

StaticHolder<LayerNames>& Names() {
    static StaticHolder<LayerNames> holder;
    return holder;
}

bool IsBuiltIn(int layer) {
    return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& layerName) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (layerName.empty()) {
        return -1;
    }
    const auto& names = Names()->names;
    // Names need not be unique; the lowest layer number wins.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (names[static_cast<std::size_t>(layer)] == layerName) {
            return layer;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()->names[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> layerNames) {
    unsigned int mask = 0;
    for (const std::string& name : layerNames) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // Water (4) and UI (5) give 16 | 32 = 48. The unsigned 1 keeps the shift to bit 31
            // well defined.
            mask |= 1u << layer;
        }
    }
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& layerName) {
    if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer)) {
        throw ArgumentOutOfRangeError("layer", "Only user layers (3 and 6 to 31) can be named");
    }
    Names()->names[static_cast<std::size_t>(layer)] = layerName;
}

}  // namespace corvane::platform
