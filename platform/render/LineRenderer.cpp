/*
 * Guards access to the line's points: a bad count or index throws before the list is touched.
 */
#include "platform/render/LineRenderer.h"

#include <string>

#include "platform/core/Errors.h"

namespace corvane::platform {

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeError("positionCount", "The position count must be >= 0");
    }
    // The cast relies on the check above, as a negative count would turn into a huge size. Going
    // from 3 to 5 keeps the first three points.
    positions_.resize(static_cast<std::size_t>(count), Vector3::zero());
}

void LineRenderer::CheckIndex(int index) const {
    // With 3 points the valid indices are 0 to 2; an empty line rejects every index.
    if (index < 0 || index >= positionCount()) {
        throw ArgumentOutOfRangeError("index", "Index " + std::to_string(index) + " is out of bounds of " +
                                                   std::to_string(positionCount()) + " line positions");
    }
}

Vector3 LineRenderer::GetPosition(int index) const {
    CheckIndex(index);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    CheckIndex(index);
    positions_[static_cast<std::size_t>(index)] = position;
}

}  // namespace corvane::platform
