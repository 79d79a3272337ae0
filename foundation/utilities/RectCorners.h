#pragma once

#include "platform/math/Vector3.h"

namespace corvane {

// The lower-left (Min) and upper-right (Max) corners of a rectangle, as transformed: under a rotation they
// are not the component-wise extremes.
struct RectCorners {
    RectCorners() = default;
    RectCorners(const platform::Vector3& min, const platform::Vector3& max) : Min(min), Max(max) {}

    platform::Vector3 Min;
    platform::Vector3 Max;
};

}  // namespace corvane
