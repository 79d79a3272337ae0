#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/input/InputActionReference.h"

namespace corvane {

// The UI side of rebinding one configured binding; its two operations are wired to UI events. Both raise a
// null-reference error when `Action` is empty or names no action.
class RebindControl : public platform::Behaviour {
public:
    platform::Ref<platform::InputActionReference> Action;
    int BindingIndex = 0;
    bool ExcludeMouse = true;

    void StartRebinding();
    void ResetBinding();

private:
    const std::string& ActionName() const;
};

}  // namespace corvane
