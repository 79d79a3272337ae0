#pragma once

#include <array>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace corvane {

// Lays out the first six children of its object as the faces of a box: each face sits at the centre of one
// side, its local +z pointing out through that side (+x, -x, +y, -y, +z, -z for faces 0 to 5) with a roll of
// 180 degrees, and takes a uniform scale. The host calls the operations.
class BoxFaces : public platform::Behaviour {
public:
    // Empty until the first Layout.
    std::optional<std::array<platform::Ref<platform::Transform>, 6>> Faces;
    platform::Vector3 HalfExtents{1.0f, 1.0f, 1.0f};
    float FaceScale = 1.0f;

    // With fewer than six children, does nothing; children past the sixth are left alone.
    void Layout();
    // Scales the faces of the last Layout; before any Layout, a null-reference error.
    void ApplyFaceScale();
};

}  // namespace corvane
