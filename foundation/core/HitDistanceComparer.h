#pragma once

#include "platform/physics/RaycastHit.h"

namespace corvane {

// Orders ray-cast hits by ascending distance, with the float comparison-to semantics: a NaN distance sorts
// before every number and two NaN distances are equal, so the order stays a strict weak order for sorting.
class HitDistanceComparer {
public:
    // -1, 0 or 1.
    int Compare(const platform::RaycastHit& a, const platform::RaycastHit& b) const;

    bool operator()(const platform::RaycastHit& a, const platform::RaycastHit& b) const { return Compare(a, b) < 0; }
};

}  // namespace corvane
