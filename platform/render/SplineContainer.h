#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Spline.h"

namespace corvane::platform {

// Holds splines in the object's local space. `spline()` is the first; asking for it when there is none is a
// null reference, as in the package.
class SplineContainer : public Behaviour {
public:
    SplineContainer() = default;
    SplineContainer(const SplineContainer& other) = default;

    Spline& spline();
    const Spline& spline() const { return const_cast<SplineContainer*>(this)->spline(); }
    void SetSpline(const Spline& spline);
    std::vector<Spline>& splines() { return splines_; }
    const std::vector<Spline>& splines() const { return splines_; }
    Spline& AddSpline();

    // World-space evaluation of the first spline.
    Vector3 EvaluatePosition(float t) const;

private:
    std::vector<Spline> splines_;
};

}  // namespace corvane::platform
