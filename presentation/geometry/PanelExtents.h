#pragma once

namespace corvane {

// A rectangle in an object's local x/y plane, as four distances from its origin: it spans x from -NegativeX to
// +PositiveX and y from -NegativeY to +PositiveY.
struct PanelExtents {
    float PositiveX = 0.0f;
    float NegativeX = 0.0f;
    float PositiveY = 0.0f;
    float NegativeY = 0.0f;

    // Raises every negative distance to 0.
    void Clamp();
};

}  // namespace corvane
