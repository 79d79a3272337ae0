#pragma once

#include <cstdint>
#include <string>

#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"

namespace corvane {

// Mirrors a page's state into one animator bool: `FirstValue` while the page is active, `SecondValue` while it
// is covered, `ThirdValue` once it is closed. The start state picks the active (open) or closed value.
class MenuAnimatorFeedback : public platform::Behaviour,
                             public IMenuActivatedHandler,
                             public IMenuDeactivatedHandler,
                             public IMenuClosedHandler,
                             public IMenuStartStateHandler {
public:
    std::string ParameterName = "IsOpen";
    bool FirstValue = true;
    bool SecondValue = false;
    bool ThirdValue = false;

    void OnMenuActivated() override;
    void OnMenuDeactivated() override;
    void OnMenuClosed() override;
    // 0 takes the closed value, 1 the open value; any other state leaves the animator alone.
    void OnMenuStartState(std::int32_t startState) override;

    // Writes the bool on the first animator on this object or below it (active objects only); a null-reference
    // error when there is none.
    void Set(bool value);

private:
    platform::Ref<platform::Animator> animator_;
};

}  // namespace corvane
