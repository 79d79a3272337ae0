#pragma once

#include <cstdint>

#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane {

// Keeps the event system's selection on a control of its page, so that gamepad and keyboard navigation always
// has something selected: the default control when the page opens, the control that was selected when the page
// was covered once it is uncovered (the default when that control is gone), nothing remembered once it closes.
// Without a live current event system every call leaves the selection alone.
class SelectOnOpen : public platform::Behaviour,
                     public IMenuOpenedHandler,
                     public IMenuActivatedHandler,
                     public IMenuDeactivatedHandler,
                     public IMenuClosedHandler,
                     public IMenuStartStateHandler {
public:
    platform::Ref<platform::GameObject> DefaultSelection;
    platform::Ref<platform::GameObject> RememberedSelection;

    // 0 (closed) forgets the remembered control, 1 (open) selects the default; other states do nothing.
    void OnMenuStartState(std::int32_t startState) override;
    void OnMenuOpened() override;
    void OnMenuActivated() override;
    void OnMenuDeactivated() override;
    void OnMenuClosed() override;

    // Makes `target` the current selection; an empty target clears it.
    void Select(const platform::Ref<platform::GameObject>& target);
    // The current event system's selection; empty without a live event system.
    platform::Ref<platform::GameObject> CurrentSelection() const;
};

}  // namespace corvane
