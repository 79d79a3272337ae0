/*
 * Builds a ray, normalising its direction so that GetPoint takes true distances.
 */
#include "platform/math/Ray.h"

namespace corvane::platform {

Ray::Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

}  // namespace corvane::platform
