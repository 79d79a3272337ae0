#pragma once

#include "platform/math/Color.h"

namespace corvane {

class ColorExtensions {
public:
    // The colour with its red, green and blue kept and the given alpha.
    static constexpr platform::Color WithAlpha(platform::Color colour, float alpha) {
        return {colour.r, colour.g, colour.b, alpha};
    }
};

}  // namespace corvane
