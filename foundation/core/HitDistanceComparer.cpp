/*
 * Compares two hits by distance alone, reaching the NaN tests only when all three ordinary
 * comparisons fail.
 */
#include "foundation/core/HitDistanceComparer.h"

#include <cmath>

namespace corvane {

int HitDistanceComparer::Compare(const platform::RaycastHit& a, const platform::RaycastHit& b) const {
    const float x = a.distance;
    const float y = b.distance;
    if (x < y) {
        return -1;
    }
    if (x > y) {
        return 1;
    }
    if (x == y) {
        return 0;
    }
    // At least one is NaN.
    const bool xNaN = std::isnan(x);
    const bool yNaN = std::isnan(y);
    if (xNaN && yNaN) {
        return 0;
    }
    // Exactly one is NaN here: NaN against 5 gives -1, 5 against NaN gives 1.
    return xNaN ? -1 : 1;
}

}  // namespace corvane
