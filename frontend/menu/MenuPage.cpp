/*
 * Moves one page through its states and passes the changes on to its handlers. A guarded call
 * checks the current state and then runs the matching On member, which sets the canvas group if
 * the step needs it, stores the state and only then notifies. At start the same members run
 * silently, followed by one start-state notification. A page that is opened, covered, uncovered
 * and closed by the stack goes Closed, Opened, Active, Inactive, Active, Inactive, Closed.
 */
#include "frontend/menu/MenuPage.h"

#include <string>
#include <vector>

#include "frontend/menu/MenuHandlers.h"
#include "frontend/menu/MenuLog.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kOpenRefused = "Cannot open page '{0}': it is already open.";
constexpr const char* kActivateActiveRefused = "Cannot activate page '{0}': it is already active.";
constexpr const char* kActivateClosedRefused = "Cannot activate page '{0}': it is closed.";
constexpr const char* kDeactivateRefused = "Cannot deactivate page '{0}': it is not active.";
constexpr const char* kCloseRefused = "Cannot close page '{0}': it is already closed.";
constexpr const char* kBadStartState = "Unknown start state of a menu page.";

void WarnRefused(const std::string& text, const std::string& pageName) {
    std::string message = text;
    // The text must contain the placeholder: without it find returns npos and replace throws an
    // out-of-range exception.
    message.replace(message.find("{0}"), 3, pageName);
    Debug::LogWarning(MenuLog::kPrefix + message);
}

// Collected anew for each notification, active objects only. A handler that an earlier one destroyed is
// skipped; one that throws is logged and does not keep the others from hearing about the change.
template <class Handler, class Call>
void NotifyHandlers(const MenuPage& page, Call call) {
    // The list is a local snapshot, so a handler that adds or destroys components does not disturb
    // the loop.
    const std::vector<Ref<Handler>> handlers = page.GetComponentsInChildren<Handler>(false);
    for (const Ref<Handler>& handler : handlers) {
        Handler* target = handler.Get();
        if (target == nullptr) {
            continue;
        }
        Engine::Guard(handler.GetObject(), [&] { call(*target); });
    }
}

}  // namespace

Ref<platform::CanvasGroup> MenuPage::CanvasGroup() {
    if (!canvasGroup_) {
        canvasGroup_ = GetComponent<platform::CanvasGroup>();
    }
    return canvasGroup_;
}

Ref<platform::CanvasGroup> MenuPage::RequireCanvasGroup() {
    Ref<platform::CanvasGroup> group = CanvasGroup();
    if (!group) {
        throw NullReferenceError("Menu page '" + name() + "' has no canvas group.");
    }
    return group;
}

void MenuPage::Start() {
    if (ResetRectOnStart) {
        Ref<RectTransform> rect = RectTransform::From(transform());
        rect->SetAnchoredPosition(Vector2(0.0f, 0.0f));
        rect->SetSizeDelta(Vector2(0.0f, 0.0f));
    }
    // A page without a menu fails here, before its state or its canvas group is touched.
    MenuStack::RegisterPage(Ref<MenuPage>(this));
    switch (StartState) {
        case MenuStartState::StartClosed:
            // Deactivation is what switches the canvas group off, since OnClosed leaves it alone.
            // The state passes through Inactive and ends as Closed.
            OnDeactivated(false);
            OnClosed(false);
            break;
        case MenuStartState::StartOpen:
            OnOpened(false);
            OnActivated(false);
            // The page is already Active, so only its listing is queued; a normal open request
            // would be refused because the page is not closed.
            MenuStack::PushOpen(Menu);
            break;
        default:
            // The state is still unchanged at this point, and the start-state handlers are not
            // told.
            throw Exception(std::string(MenuLog::kPrefix) + kBadStartState);
    }
    // The start transitions tell no handler; this is how the components below learn the initial state.
    NotifyStartState();
}

void MenuPage::OnDestroy() {
    MenuStack::UnregisterPage(Ref<MenuPage>(this));
}

void MenuPage::OpenMenu() {
    MenuStack::Open(Menu);
}

void MenuPage::CloseMenu() {
    MenuStack::Close(Menu);
}

void MenuPage::Open() {
    if (!CanOpen()) {
        WarnRefused(kOpenRefused, name());
        return;
    }
    OnOpened(true);
}

void MenuPage::Activate() {
    // Together these two tests match CanActivate; they are split so that each refusal logs its own
    // reason. None, Opened and Inactive pass.
    if (state_ == MenuPageState::Active) {
        WarnRefused(kActivateActiveRefused, name());
        return;
    }
    if (state_ == MenuPageState::Closed) {
        WarnRefused(kActivateClosedRefused, name());
        return;
    }
    OnActivated(true);
}

void MenuPage::Deactivate() {
    if (!CanDeactivate()) {
        WarnRefused(kDeactivateRefused, name());
        return;
    }
    OnDeactivated(true);
}

void MenuPage::Close() {
    // An Active page passes this test too, but closing does not switch off the canvas group, so
    // the stack deactivates such a page first.
    if (state_ == MenuPageState::Closed) {
        WarnRefused(kCloseRefused, name());
        return;
    }
    OnClosed(true);
}

void MenuPage::OnOpened(bool notify) {
    // Stored before the handlers run, so one that reads the page's state sees the new value.
    state_ = MenuPageState::Opened;
    if (notify) {
        NotifyHandlers<IMenuOpenedHandler>(*this, [](IMenuOpenedHandler& handler) { handler.OnMenuOpened(); });
    }
}

void MenuPage::OnActivated(bool notify) {
    // Comes first because it throws when there is no canvas group; the state then stays as it was
    // and no handler is told.
    SetInteractable(true);
    state_ = MenuPageState::Active;
    if (notify) {
        NotifyHandlers<IMenuActivatedHandler>(*this, [](IMenuActivatedHandler& handler) { handler.OnMenuActivated(); });
    }
}

void MenuPage::OnDeactivated(bool notify) {
    // As in activation, a missing canvas group stops the change before the state is written.
    SetInteractable(false);
    state_ = MenuPageState::Inactive;
    if (notify) {
        NotifyHandlers<IMenuDeactivatedHandler>(*this,
                                                [](IMenuDeactivatedHandler& handler) { handler.OnMenuDeactivated(); });
    }
}

void MenuPage::OnClosed(bool notify) {
    state_ = MenuPageState::Closed;
    if (notify) {
        NotifyHandlers<IMenuClosedHandler>(*this, [](IMenuClosedHandler& handler) { handler.OnMenuClosed(); });
    }
}

void MenuPage::NotifyStartState() {
    // Copied once, so all handlers get the same number even if one of them changes StartState.
    const auto startState = static_cast<std::int32_t>(StartState);
    NotifyHandlers<IMenuStartStateHandler>(
        *this, [startState](IMenuStartStateHandler& handler) { handler.OnMenuStartState(startState); });
}

bool MenuPage::IsInteractable() {
    return RequireCanvasGroup()->interactable();
}

void MenuPage::SetInteractable(bool value) {
    Ref<platform::CanvasGroup> group = RequireCanvasGroup();
    group->SetBlocksRaycasts(value);
    group->SetInteractable(value);
}

}  // namespace corvane
