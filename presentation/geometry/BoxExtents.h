#pragma once

namespace corvane {

// A box around an object's origin, as six distances along its local axes: it spans x from -NegativeX to
// +PositiveX, and likewise for y and z.
struct BoxExtents {
    float PositiveX = 0.0f;
    float NegativeX = 0.0f;
    float PositiveY = 0.0f;
    float NegativeY = 0.0f;
    float PositiveZ = 0.0f;
    float NegativeZ = 0.0f;

    // Raises every negative distance to 0.
    void Clamp();
};

}  // namespace corvane
