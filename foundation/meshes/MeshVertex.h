#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace corvane {

// One vertex of a generated mesh, split over the four streams of MeshStreams.
struct MeshVertex {
    platform::Vector3 Position;
    platform::Vector3 Normal;
    platform::Vector4 Tangent;
    platform::Vector2 TexCoord0;
};

// Three vertex indices of one triangle, as the 32-bit index buffer holds them.
struct MeshTriangle {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
};

}  // namespace corvane
