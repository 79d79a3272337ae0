#pragma once

#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuPageState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace corvane {

// The view of one menu in a scene. It registers with the menu stack when it starts, holds the page state, is
// interactive only while active, and tells the handlers on its object and below it (MenuHandlers.h) about
// every state change made through the guarded transitions. The stack drives the transitions; game pages derive
// from this class, and every override calls the base member.
class MenuPage : public platform::Behaviour {
public:
    platform::Ref<corvane::Menu> Menu;
    MenuStartState StartState = MenuStartState::StartClosed;
    // The stack's back request closes this menu when no back handler consumed it.
    bool CloseOnBack = true;
    // While false and this page is the top, the stack refuses to open any menu.
    bool AllowsMenuOnTop = true;
    // Zeroes the rect transform's anchored position and size delta at start.
    bool ResetRectOnStart = true;

    MenuPageState State() const { return state_; }
    // The canvas group on the page's own object, fetched on first use and again after it was destroyed; empty
    // when the object has none.
    platform::Ref<platform::CanvasGroup> CanvasGroup();

    // Resets the rect, registers with the stack, takes the start state without notifying anyone (a start-open
    // page is listed by the stack at a later update), then tells the start-state handlers. A start state other
    // than closed or open raises an error after the registration.
    void Start() override;
    // Unregisters from the stack; the state is left as it is.
    void OnDestroy() override;

    // Button targets: queued requests for this page's menu (a null-reference error without one).
    void OpenMenu();
    void CloseMenu();

    // Guarded transitions: a refusal logs a warning naming the page and changes nothing.
    void Open();
    void Activate();
    void Deactivate();
    void Close();

    // Unguarded transitions; `notify` false skips the handlers. Activation and deactivation set the canvas
    // group (a null-reference error without one); opening and closing do not touch it.
    virtual void OnOpened(bool notify);
    virtual void OnActivated(bool notify);
    virtual void OnDeactivated(bool notify);
    virtual void OnClosed(bool notify);

    virtual void NotifyStartState();

    bool IsActive() const { return state_ == MenuPageState::Active; }
    // A page that was never opened or closed counts as open.
    bool IsOpen() const { return state_ != MenuPageState::Closed; }
    bool CanOpen() const { return state_ == MenuPageState::Closed || state_ == MenuPageState::None; }
    bool CanActivate() const { return state_ != MenuPageState::Active && state_ != MenuPageState::Closed; }
    bool CanDeactivate() const { return state_ == MenuPageState::Active || state_ == MenuPageState::None; }
    bool IsInteractable();
    // Blocks raycasts first, then interactable.
    void SetInteractable(bool value);

private:
    platform::Ref<platform::CanvasGroup> RequireCanvasGroup();

    MenuPageState state_ = MenuPageState::None;
    platform::Ref<platform::CanvasGroup> canvasGroup_;
};

}  // namespace corvane
