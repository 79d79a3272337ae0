#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// What an animation clip passes to the function it calls at a given time.
struct AnimationEvent {
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;
    Ref<Object> objectReferenceParameter;
    std::string functionName;
    float time = 0.0f;
};

}  // namespace corvane::platform
