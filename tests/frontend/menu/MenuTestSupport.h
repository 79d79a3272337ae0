/*
 * Gives menu tests a live scene: a stack, menus made by name, and pages carrying the parts they
 * need plus a recorder. Notifications go into one list that TakeCalls hands over and empties, so a
 * test checks what happened since the last call. Pages are returned before their first tick, which
 * lets a test change fields or add children before they start.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/menu/Menu.h"
#include "frontend/menu/MenuHandlers.h"
#include "frontend/menu/MenuPage.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ScriptableObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// Writes "<label> <notification>" into a list shared by every recorder of a test, so the order of
// notifications across pages shows.
class MenuNotificationRecorder : public platform::Behaviour,
                                 public IMenuOpenedHandler,
                                 public IMenuActivatedHandler,
                                 public IMenuDeactivatedHandler,
                                 public IMenuClosedHandler,
                                 public IMenuStartStateHandler {
public:
    // Has to be set before the first notification, since the handlers use it unchecked.
    std::shared_ptr<std::vector<std::string>> calls;
    std::string label;

    void OnMenuOpened() override { calls->push_back(label + " opened"); }
    void OnMenuActivated() override { calls->push_back(label + " activated"); }
    void OnMenuDeactivated() override { calls->push_back(label + " deactivated"); }
    void OnMenuClosed() override { calls->push_back(label + " closed"); }
    void OnMenuStartState(std::int32_t startState) override {
        calls->push_back(label + " start " + std::to_string(startState));
    }
};

// Answers a back request with a preset value and counts how often it was asked, so a test can tell
// a handler that declined from one that was not reached.
class MenuBackRecorder : public platform::Behaviour, public IMenuBackHandler {
public:
    bool consume = false;
    int asked = 0;

    bool OnMenuBack() override {
        ++asked;
        return consume;
    }
};

// A scene with a menu stack; pages are built with a rect, a canvas group and a recorder labelled by the menu.
class MenuFixture : public EngineFixture {
protected:
    MenuFixture() { stack = MakeComponent<MenuStack>("Menu Stack"); }

    static platform::Ref<Menu> MakeMenu(const std::string& name) {
        return platform::ScriptableObject::CreateInstance<Menu>(name);
    }

    // Not started yet: the page starts at the next tick.
    platform::Ref<MenuPage> MakePage(const platform::Ref<Menu>& menu,
                                     MenuStartState startState = MenuStartState::StartClosed) {
        auto object = MakeObject(menu ? menu->name() + " Page" : "Page");
        object->AddComponent<platform::RectTransform>();
        object->AddComponent<platform::CanvasGroup>();
        auto page = object->AddComponent<MenuPage>();
        page->Menu = menu;
        page->StartState = startState;
        auto recorder = object->AddComponent<MenuNotificationRecorder>();
        recorder->calls = calls;
        // A page without a menu still gets a label, for tests of that case.
        recorder->label = menu ? menu->name() : "none";
        return page;
    }

    std::vector<std::string> TakeCalls() {
        std::vector<std::string> taken = std::move(*calls);
        // A moved-from vector has unspecified contents, so the list is cleared explicitly for the
        // next round.
        calls->clear();
        return taken;
    }

    std::vector<platform::Ref<Menu>> Listed() const { return MenuStack::OpenMenus(); }

    // Shared ownership keeps the list valid for recorders that outlive this fixture's members.
    std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();
    platform::Ref<MenuStack> stack;
};

}  // namespace corvane::testing
