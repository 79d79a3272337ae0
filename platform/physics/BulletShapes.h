#pragma once

#include <memory>

#include "platform/physics/ColliderGeometry.h"

class btCollisionShape;

namespace corvane::platform {

// The Bullet shape of a collider's geometry, never thinner than a tenth of a millimetre; boxes keep a margin
// small against their thinnest side.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry);

}  // namespace corvane::platform
