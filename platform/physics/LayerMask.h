#pragma once

#include <initializer_list>
#include <string>

namespace corvane::platform {

// A set of layers (0..31) as a 32-bit mask, convertible to and from int as in the engine. The layer names are
// project settings: the built-in ones are there from the start, the project names the others with SetLayerName.
struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}    // NOLINT(google-explicit-constructor)
    constexpr operator int() const { return value; }  // NOLINT(google-explicit-constructor)

    // The layer of that name, or -1 when no layer has it.
    static int NameToLayer(const std::string& layerName);
    // The layer's name; empty for an unnamed layer or a number outside 0..31.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> layerNames);

    // Project settings: names a user layer (3 and 6..31), or clears it with an empty name. The built-in layers
    // (0 Default, 1 TransparentFX, 2 Ignore Raycast, 4 Water, 5 UI) keep their names: naming one, or a number
    // outside 0..31, throws ArgumentOutOfRangeError.
    static void SetLayerName(int layer, const std::string& layerName);
};

}  // namespace corvane::platform
