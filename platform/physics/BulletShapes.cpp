/*
 * Builds a Bullet shape owned by the caller from world-sized geometry, raising thin dimensions to
 * a small minimum first. Position and rotation are not applied here, so the caller has to place
 * the shape.
 */
#include "platform/physics/BulletShapes.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace corvane::platform {

namespace {
constexpr float kMinimumExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& geometry) {
    std::unique_ptr<btCollisionShape> shape;
    switch (geometry.kind) {
        case ShapeKind::Box: {
            const btVector3 half(std::max(geometry.halfExtents.x, kMinimumExtent),
                                 std::max(geometry.halfExtents.y, kMinimumExtent),
                                 std::max(geometry.halfExtents.z, kMinimumExtent));
            auto box = std::make_unique<btBoxShape>(half);
            // The margin shrinks with the box: a smallest half extent of 1 keeps 0.04, while 0.1
            // gives 0.025.
            box->setMargin(std::min(kBoxMargin, 0.25f * half[half.minAxis()]));
            shape = std::move(box);
            break;
        }
        case ShapeKind::Sphere:
            shape = std::make_unique<btSphereShape>(std::max(geometry.radius, kMinimumExtent));
            break;
        case ShapeKind::Capsule: {
            const float radius = std::max(geometry.radius, kMinimumExtent);
            const float height = 2.0f * geometry.halfSegment;
            // Bullet's capsule height is the distance between the cap centres, hence twice
            // halfSegment. When that is nearly zero the caps coincide and a sphere has the same
            // form.
            if (height <= kMinimumExtent) {
                shape = std::make_unique<btSphereShape>(radius);
            } else if (geometry.axis == 0) {
                shape = std::make_unique<btCapsuleShapeX>(radius, height);
            } else if (geometry.axis == 2) {
                shape = std::make_unique<btCapsuleShapeZ>(radius, height);
            } else {
                shape = std::make_unique<btCapsuleShape>(radius, height);
            }
            break;
        }
    }
    return shape;
}

}  // namespace corvane::platform
