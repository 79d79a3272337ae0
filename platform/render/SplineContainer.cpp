/*
 * Manages a list of splines and evaluates the first one, taking the resulting point through the
 * object's transform into world space.
 */
#include "platform/render/SplineContainer.h"

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

Spline& SplineContainer::spline() {
    if (splines_.empty()) {
        throw NullReferenceError("The spline container holds no spline.");
    }
    return splines_.front();
}

void SplineContainer::SetSpline(const Spline& spline) {
    if (splines_.empty()) {
        splines_.push_back(spline);
    } else {
        splines_.front() = spline;
    }
}

Spline& SplineContainer::AddSpline() {
    // Growing the vector may move its elements, so references from earlier spline() or AddSpline()
    // calls can become invalid.
    splines_.emplace_back();
    return splines_.back();
}

Vector3 SplineContainer::EvaluatePosition(float t) const {
    return transform()->TransformPoint(spline().EvaluatePosition(t));
}

}  // namespace corvane::platform
