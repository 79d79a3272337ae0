#pragma once

#include "platform/core/Ref.h"
#include "puzzle/sensors/TargetSensor.h"
#include "puzzle/vision/RadialRaycastMesh.h"

namespace corvane {

// A target sensor's range as a fan on the ground: its casts are as thick as the sensor's range casts and
// reach as far as its trigger sphere.
class SensorRangeMesh : public RadialRaycastMesh {
public:
    platform::Ref<TargetSensor> Sensor;  // required

    float CastRadius() const override { return Sensor->RangeCastRadius; }
    float CastDistance() const override { return Sensor->Range(); }
};

}  // namespace corvane
