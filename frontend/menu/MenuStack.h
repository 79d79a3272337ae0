#pragma once

#include <vector>

#include "frontend/menu/Menu.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

class MenuPage;

// The one place where menus open and close. Requests (Open, Close, PushOpen, CloseAll) only log and queue a
// command; the live stack component executes at most one queued command per frame in its update, changing
// the page states at once. All state is class-wide: it survives scene loads and the stack component, and a new
// engine starts it empty. Main thread only.
class MenuStack : public platform::Behaviour {
public:
    // Queued requests. A null menu raises a null-reference error and queues nothing.
    static void Open(const platform::Ref<Menu>& menu);
    static void Close(const platform::Ref<Menu>& menu);
    // Lists a menu whose page already put itself into the active state; no checks.
    static void PushOpen(const platform::Ref<Menu>& menu);
    static void CloseAll();

    // Acts at once: the top page's back handler, else a queued close when the page closes on back. True when
    // the request was handled.
    static bool Back();

    static bool IsAnyOpen();
    // The top menu, or empty when none is open.
    static platform::Ref<Menu> Current();
    // The open menus, top last.
    static const std::vector<platform::Ref<Menu>>& OpenMenus();
    // The page registered for the menu, or empty.
    static platform::Ref<MenuPage> RegisteredPage(const platform::Ref<Menu>& menu);
    // The live stack component; empty before the first one woke.
    static platform::Ref<MenuStack> Instance();

    // Called by the page's start: the first page of a menu is kept, a later one is refused with an error.
    static void RegisterPage(const platform::Ref<MenuPage>& page);
    // Called by the page's destruction: unlists its menu (activating the new top when the page was the active
    // top) and forgets the page. True when the page was registered. A page that is not the one registered for
    // its menu leaves the other page's registration and listing alone.
    static bool UnregisterPage(const platform::Ref<MenuPage>& page);

    // A menu without a registered page raises a key-not-found error.
    static void DeactivatePage(const platform::Ref<Menu>& menu);
    static void ActivatePage(const platform::Ref<Menu>& menu);

    // The command operations, run only by the stack's update. True when done; a refusal logs and changes nothing.
    static bool DoOpen(const platform::Ref<Menu>& menu);
    static bool DoClose(const platform::Ref<Menu>& menu);
    static bool DoCloseAll(const platform::Ref<Menu>& ignored);
    static bool DoPushOpen(const platform::Ref<Menu>& menu);

    // The first stack keeps the access point; a later one, while that one lives, logs an error and destroys itself.
    void Awake() override;
    void Update() override;
};

}  // namespace corvane
