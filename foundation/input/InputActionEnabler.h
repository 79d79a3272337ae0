#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/input/InputAction.h"

namespace corvane {

// Keeps two actions of its own enabled while it is enabled (actions set up on the component, not taken from
// the game's input-action asset).
class InputActionEnabler : public platform::Behaviour {
public:
    InputActionEnabler() = default;
    // A copy gets actions of its own with the same configuration, as an instantiated component would.
    InputActionEnabler(const InputActionEnabler& other);

    std::shared_ptr<platform::InputAction> firstAction = std::make_shared<platform::InputAction>();
    std::shared_ptr<platform::InputAction> secondAction = std::make_shared<platform::InputAction>();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane
