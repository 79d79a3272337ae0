/*
 * Measures input values and refuses reads of the wrong shape, going by dimension alone.
 */
#include "platform/input/InputValue.h"

#include <cmath>
#include <string>

namespace corvane::platform {

namespace {
const char* ShapeName(int dimension) {
    switch (dimension) {
        case 1:
            return "float";
        case 2:
            return "Vector2";
        default:
            return "Vector3";
    }
}
}  // namespace

float InputValue::Magnitude() const {
    switch (dimension) {
        case 0:
            return 0.0f;
        case 1:
            return std::fabs(value.x);
        default:
            // Of sets z to 0 for a Vector2, so one formula serves both shapes: (3, 4) gives 5.
            return std::sqrt(value.x * value.x + value.y * value.y + value.z * value.z);
    }
}

// Dimension 0 passes for each wanted shape; a Vector2 read as float compares 2 with 1 and throws.
void InputValue::Expect(int wanted, const char* typeName) const {
    if (dimension != 0 && dimension != wanted) {
        throw InvalidOperationError(std::string("Cannot read a value of type ") + typeName + " from a value of type " +
                                    ShapeName(dimension));
    }
}

}  // namespace corvane::platform
