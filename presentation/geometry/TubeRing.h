#pragma once

#include <vector>

#include "platform/math/Vector3.h"

namespace corvane {

// One cross-section of a tube: its centre (a knot position or a point of a bend arc) and its points, empty
// until the ring is stored.
struct TubeRing {
    platform::Vector3 Center;
    std::vector<platform::Vector3> Points;
};

}  // namespace corvane
