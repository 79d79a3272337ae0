#pragma once

#include "platform/core/Behaviour.h"

namespace corvane::platform {

// Base of the UI components.
class UIBehaviour : public Behaviour {
public:
    UIBehaviour() = default;
    UIBehaviour(const UIBehaviour& other) = default;

    // Enabled and on an active object.
    virtual bool IsActive() const { return isActiveAndEnabled(); }
};

}  // namespace corvane::platform
