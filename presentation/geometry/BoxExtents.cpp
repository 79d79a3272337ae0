/*
 * Goes through pointers to the six distances, so one rule covers them all.
 */
#include "presentation/geometry/BoxExtents.h"

#include <algorithm>

namespace corvane {

void BoxExtents::Clamp() {
    for (float* extent : {&PositiveX, &NegativeX, &PositiveY, &NegativeY, &PositiveZ, &NegativeZ}) {
        *extent = std::max(*extent, 0.0f);
    }
}

}  // namespace corvane
