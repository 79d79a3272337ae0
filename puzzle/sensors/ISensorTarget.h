#pragma once

#include "platform/core/Event.h"
#include "platform/math/Vector3.h"

namespace corvane {

// An object a target sensor can aim at. The sensor finds it on the game object of a collider, keeps it as a
// candidate while it can be targeted, and aims its line-of-sight ray at its aim point.
class ISensorTarget {
public:
    virtual ~ISensorTarget() = default;

    // Raised by the object whenever CanBeTargeted changes; sensors re-evaluate their candidates on it.
    virtual platform::Event<ISensorTarget&>& TargetabilityChanged() = 0;
    // Whether the object wants to be a candidate now.
    virtual bool CanBeTargeted() const = 0;
    // World point the sensor aims its ray at.
    virtual platform::Vector3 AimPoint() const = 0;
    // The object became a sensor's target.
    virtual void OnTargeted() = 0;
    // The object stopped being a sensor's target.
    virtual void OnUntargeted() = 0;
};

}  // namespace corvane
