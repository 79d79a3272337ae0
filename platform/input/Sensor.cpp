/*
 * Declares the sensor layouts, the base Sensor before the more specific Accelerometer.
 */
#include "platform/input/Sensor.h"

namespace corvane::platform {

Sensor::Sensor() {
    DeclareLayout("Sensor");
}

Accelerometer::Accelerometer() {
    DeclareLayout("Accelerometer");
    AddVector3("acceleration", true);
}

}  // namespace corvane::platform
