#pragma once

#include "platform/input/InputDevice.h"

namespace corvane::platform {

// Base of the motion and environment sensors; their readings are noisy controls.
class Sensor : public InputDevice {
public:
    Sensor();
};

// "acceleration", a noisy Vector3.
class Accelerometer : public Sensor {
public:
    Accelerometer();
};

}  // namespace corvane::platform
