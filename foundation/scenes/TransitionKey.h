#pragma once

#include "platform/core/ScriptableObject.h"

namespace corvane {

// Names the transition a scene request wants; keys are compared by identity.
class TransitionKey : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;
};

}  // namespace corvane
