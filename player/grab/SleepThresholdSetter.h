#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {

// Gives a body its sleep threshold when the component starts.
class SleepThresholdSetter : public platform::Behaviour {
public:
    // Configuration; the body on the same object when left empty.
    platform::Ref<platform::Rigidbody> sleepBody;
    float sleepThreshold = 0.005f;

    void Awake() override {
        if (!sleepBody) {
            sleepBody = GetComponent<platform::Rigidbody>();
        }
    }
    void Start() override { sleepBody->SetSleepThreshold(sleepThreshold); }
};

}  // namespace corvane
