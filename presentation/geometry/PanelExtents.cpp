/*
 * Pulls each distance up to zero in place, leaving zero and positive values as they are.
 */
#include "presentation/geometry/PanelExtents.h"

#include <algorithm>

namespace corvane {

void PanelExtents::Clamp() {
    for (float* extent : {&PositiveX, &NegativeX, &PositiveY, &NegativeY}) {
        *extent = std::max(*extent, 0.0f);
    }
}

}  // namespace corvane
