#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Spline.h"
#include "presentation/effects/LightningBeam.h"

namespace corvane {

// Bends the straight segment between two points into a four-knot spline whose two inner knots sit at random
// angles on small circles around the segment, and plays the beams of its prefab along it.
class LightningPath : public platform::Behaviour {
public:
    LightningPath() = default;
    LightningPath(const LightningPath& other) = default;

    // Seconds; every beam's flash.
    float FlashDuration = 0.2f;
    // Fractions of the segment from the start, and sideways offsets in units.
    float FirstKnotFraction = 0.6f;
    float FirstKnotRadius = 0.4f;
    float SecondKnotFraction = 0.85f;
    float SecondKnotRadius = 0.15f;
    std::vector<platform::Ref<LightningBeam>> Beams;

    // Plays every live beam along a new path with the flash duration and the mode.
    void Play(const platform::Vector3& from, const platform::Vector3& to, int mode);
    platform::Spline BuildPath(const platform::Vector3& from, const platform::Vector3& to) const;

    // The point at that fraction of the segment, moved sideways by the radius at a random angle.
    static platform::Vector3 PlaceKnot(const platform::Vector3& from, const platform::Vector3& direction, float length,
                                       float fraction, float radius);
    // A point on the circle of that radius around `point` in the plane across `direction`, at the angle in
    // degrees. The circle's axes come from world up, or from world right for a vertical direction.
    static platform::Vector3 OffsetAround(const platform::Vector3& point, const platform::Vector3& direction,
                                          float radius, float angle);
};

}  // namespace corvane
