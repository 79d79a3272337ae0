/*
 * Keeps the open menus in a list with the top last and turns queued requests into page
 * transitions. Open, Close, PushOpen and CloseAll append a command to a queue; Update takes one
 * from the front and runs its Do operation, which edits the list and drives the pages found in the
 * registry. Pages enter the registry when they start and leave it when they are destroyed, so a
 * page must have started before its menu can be opened. Back decides at once, but the close it may
 * ask for goes through the same queue.
 */
#include "frontend/menu/MenuStack.h"

#include <algorithm>
#include <deque>
#include <string>
#include <unordered_map>

#include "frontend/menu/MenuCommand.h"
#include "frontend/menu/MenuHandlers.h"
#include "frontend/menu/MenuLog.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr std::size_t kStartingCapacity = 10;

// The page registered for a menu. The menu reference keeps the key's slot alive, so a key never names another
// menu, and a destroyed menu still finds its page.
struct PageEntry {
    Ref<Menu> menu;
    Ref<MenuPage> page;
};

struct StackState {
    StackState() {
        openMenus.reserve(kStartingCapacity);
        pages.reserve(kStartingCapacity);
    }
    std::vector<Ref<Menu>> openMenus;  // top last
    std::unordered_map<const ObjectSlot*, PageEntry> pages;
    std::deque<MenuCommand> commands;
    Ref<MenuStack> instance;
};

StackState& State() {
    static StaticHolder<StackState> state;
    return state.Get();
}

void Info(const std::string& text) {
    Debug::Log(MenuLog::kPrefix + text);
}

void Warn(const std::string& text) {
    Debug::LogWarning(MenuLog::kPrefix + text);
}

void Error(const std::string& text) {
    Debug::LogError(MenuLog::kPrefix + text);
}

// Reads the name first, so a null menu raises the null-reference error before anything is queued.
void Enqueue(const std::string& text, const Ref<Menu>& menu, bool (*operation)(const Ref<Menu>&)) {
    Info(text + "'" + menu->name() + "'.");
    // The completion callback stays empty, so the outcome of such a request shows only in the log.
    State().commands.push_back(MenuCommand{menu, operation, nullptr});
}

bool Contains(const std::vector<Ref<Menu>>& menus, const Ref<Menu>& menu) {
    return std::find(menus.begin(), menus.end(), menu) != menus.end();
}

void RemoveFirst(std::vector<Ref<Menu>>& menus, const Ref<Menu>& menu) {
    const auto found = std::find(menus.begin(), menus.end(), menu);
    if (found != menus.end()) {
        menus.erase(found);
    }
}

PageEntry* FindEntry(const Ref<Menu>& menu) {
    // The returned pointer stays valid while other pages register, because inserting into an
    // unordered map does not move its elements; it ends when this entry is erased.
    auto& pages = State().pages;
    const auto found = pages.find(menu.Slot().get());
    return found == pages.end() ? nullptr : &found->second;
}

Ref<MenuPage> PageOf(const Ref<Menu>& menu) {
    PageEntry* entry = FindEntry(menu);
    if (entry == nullptr) {
        throw KeyNotFoundError("No menu page is registered for the given menu.");
    }
    return entry->page;
}

}  // namespace

Ref<MenuPage> MenuStack::RegisteredPage(const Ref<Menu>& menu) {
    const PageEntry* entry = FindEntry(menu);
    return entry != nullptr ? entry->page : Ref<MenuPage>();
}

void MenuStack::Open(const Ref<Menu>& menu) {
    Enqueue("Open requested: ", menu, &MenuStack::DoOpen);
}

void MenuStack::Close(const Ref<Menu>& menu) {
    Enqueue("Close requested: ", menu, &MenuStack::DoClose);
}

void MenuStack::PushOpen(const Ref<Menu>& menu) {
    Enqueue("Push-open requested: ", menu, &MenuStack::DoPushOpen);
}

void MenuStack::CloseAll() {
    Info("Close-all requested.");
    State().commands.push_back(MenuCommand{Ref<Menu>(), &MenuStack::DoCloseAll, nullptr});
}

bool MenuStack::IsAnyOpen() {
    return !State().openMenus.empty();
}

Ref<Menu> MenuStack::Current() {
    const auto& open = State().openMenus;
    return open.empty() ? Ref<Menu>() : open.back();
}

const std::vector<Ref<Menu>>& MenuStack::OpenMenus() {
    // This is the live list, not a copy: a caller that loops over it must not cause pages to be
    // destroyed or commands to run meanwhile, as both can change it.
    return State().openMenus;
}

Ref<MenuStack> MenuStack::Instance() {
    return State().instance;
}

void MenuStack::Awake() {
    StackState& state = State();
    if (state.instance) {
        const Ref<GameObject> object = gameObject();
        Debug::LogError(std::string(MenuLog::kPrefix) + "A menu stack already exists; removing the one on '" +
                            object->name() + "'.",
                        object.Get());
        Object::Destroy(this);
        return;
    }
    state.instance = Ref<MenuStack>(this);
}

void MenuStack::Update() {
    // A stack that refused itself in its awake still runs until the end of the frame; it must not execute too.
    if (IsPendingDestroy()) {
        return;
    }
    auto& commands = State().commands;
    if (commands.empty()) {
        return;
    }
    // Taken off the queue before it runs, so a command that throws is not repeated, and requests
    // made by handlers line up behind those already waiting. With a close and then an open queued,
    // the close runs in this update and the open in the next.
    MenuCommand command = std::move(commands.front());
    commands.pop_front();
    if (!command.Operation) {
        throw NullReferenceError("A menu command has no operation.");
    }
    const bool done = command.Operation(command.Menu);
    if (command.Completed) {
        Engine::Guard(this, [&] { command.Completed(done); });
    }
}

// All refusals come before the first change, so a false result leaves the list and the pages as
// they were. With [Main] open and Options requested, Main becomes Inactive, the list becomes
// [Main, Options], and the Options page goes from Closed through Opened to Active.
bool MenuStack::DoOpen(const Ref<Menu>& menu) {
    Info("Opening '" + menu->name() + "'.");
    StackState& state = State();
    if (!state.openMenus.empty()) {
        const Ref<Menu> top = state.openMenus.back();
        if (top && !PageOf(top)->AllowsMenuOnTop) {
            Warn("No menu may open on top of '" + top->name() + "'.");
            return false;
        }
    }
    if (Contains(state.openMenus, menu)) {
        Warn("The menu is already open.");
        return false;
    }
    PageEntry* entry = FindEntry(menu);
    if (entry == nullptr) {
        Warn("No page is registered for the menu.");
        return false;
    }
    const Ref<MenuPage> page = entry->page;
    // This also catches a start-open page whose listing command is still waiting: its menu is not
    // in the list yet, but the page is already Active.
    if (!page->CanOpen()) {
        Warn("The menu's page is not closed.");
        return false;
    }
    // The old top must be deactivated before the new page opens: SelectOnOpen stores the selected
    // control at that moment, and the new page may then select its own.
    if (!state.openMenus.empty()) {
        DeactivatePage(state.openMenus.back());
    }
    // Listed before the page opens, so handlers that ask for the current menu already get this
    // one.
    state.openMenus.push_back(menu);
    page->Open();
    ActivatePage(menu);
    return true;
}

bool MenuStack::DoClose(const Ref<Menu>& menu) {
    Info("Closing '" + menu->name() + "'.");
    StackState& state = State();
    PageEntry* entry = FindEntry(menu);
    if (entry == nullptr) {
        Error("No page is registered for the menu.");
        return false;
    }
    // A copy of the reference, because the handlers called below may destroy pages and so erase
    // the entry it came from.
    const Ref<MenuPage> page = entry->page;
    if (!Contains(state.openMenus, menu)) {
        Error("The menu is not open.");
        return false;
    }
    // Possible when Close was called on the page itself, which changes its state without unlisting
    // the menu.
    if (page->State() == MenuPageState::Closed) {
        Error("The menu's page is already closed.");
        return false;
    }
    // Removed before any transition, so handlers told about the closing see the list without this
    // menu.
    RemoveFirst(state.openMenus, menu);
    // A covered page is already Inactive and would only log a refusal.
    if (page->State() == MenuPageState::Active) {
        page->Deactivate();
    }
    page->Close();
    // The menu may be closed at any depth. With [Main, Options], closing Options activates Main,
    // while closing Main finds Options still Active and leaves it alone.
    if (!state.openMenus.empty()) {
        ActivatePage(state.openMenus.back());
    }
    return true;
}

bool MenuStack::DoCloseAll(const Ref<Menu>&) {
    auto& open = State().openMenus;
    // Runs from the top down within one command: three menus are visited at indices 2, 1 and 0,
    // and an empty list skips the loop and counts as done. Each close activates the menu below, so
    // that one is briefly active, with its handlers told, before its own turn.
    for (std::size_t i = open.size(); i-- > 0;) {
        // A handler may have destroyed pages during the previous close, taking their menus off the list.
        if (i >= open.size()) {
            throw ArgumentOutOfRangeError("index", "Index was out of range of the open menus.");
        }
        // Held by value, since DoClose erases this element from the list.
        const Ref<Menu> menu = open[i];
        if (!DoClose(menu)) {
            Warn("Close-all stopped: '" + menu->name() + "' could not be closed.");
            // Menus closed in earlier rounds stay closed.
            return false;
        }
    }
    return true;
}

bool MenuStack::DoPushOpen(const Ref<Menu>& menu) {
    Info("Listing '" + menu->name() + "' as open.");
    // Start-open pages are listed in the order in which they queued their requests, so the last
    // one ends up on top.
    State().openMenus.push_back(menu);
    return true;
}

void MenuStack::DeactivatePage(const Ref<Menu>& menu) {
    const Ref<MenuPage> page = PageOf(menu);
    // Stricter than the page's own guard, which would also deactivate a page in state None; here
    // such a page is left alone without a warning.
    if (page->State() != MenuPageState::Active) {
        return;
    }
    Info("Deactivating page '" + page->name() + "'.");
    page->Deactivate();
}

void MenuStack::ActivatePage(const Ref<Menu>& menu) {
    const Ref<MenuPage> page = PageOf(menu);
    if (page->State() == MenuPageState::Active) {
        return;
    }
    Info("Activating page '" + page->name() + "'.");
    // Checked here so that a closed page is logged as an error; the page's own guard would only
    // warn.
    if (page->State() == MenuPageState::Closed) {
        Error("Cannot activate a closed page.");
        return;
    }
    page->Activate();
}

void MenuStack::RegisterPage(const Ref<MenuPage>& page) {
    if (!page) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    const Ref<Menu> menu = page->Menu;
    if (menu.IsEmpty()) {
        throw ArgumentNullError("key");
    }
    if (FindEntry(menu) != nullptr) {
        Error("A page is already registered for '" + menu->name() + "'; keeping the first.");
        return;
    }
    State().pages.emplace(menu.Slot().get(), PageEntry{menu, page});
}

bool MenuStack::UnregisterPage(const Ref<MenuPage>& page) {
    if (!page) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    StackState& state = State();
    const Ref<Menu> menu = page->Menu;
    const PageEntry* entry = FindEntry(menu);
    // A page that was refused as a second page of its menu must not take the first page's menu away.
    if (entry != nullptr && entry->page.Slot() != page.Slot()) {
        return false;
    }
    const bool registered = entry != nullptr;
    // The entry goes even when activating the new top fails, so no destroyed page stays registered.
    struct Forget {
        StackState& state;
        const Ref<Menu>& menu;
        bool registered;
        // Runs after the activation below, so handlers told there can still look up the page that
        // is leaving.
        ~Forget() {
            if (registered) {
                state.pages.erase(menu.Slot().get());
            }
        }
    } forget{state, menu, registered};
    if (Contains(state.openMenus, menu)) {
        RemoveFirst(state.openMenus, menu);
        // Only losing the active page uncovers another. With [Main, Options], destroying the
        // Options page activates Main, while destroying the covered Main page leaves Options as it
        // is. The destroyed page makes no transition, so its handlers hear nothing from here.
        if (page->State() == MenuPageState::Active && !state.openMenus.empty() && state.openMenus.back()) {
            ActivatePage(state.openMenus.back());
        }
    }
    return registered;
}

bool MenuStack::Back() {
    Info("Back requested.");
    StackState& state = State();
    if (!state.openMenus.empty()) {
        const Ref<Menu> top = state.openMenus.back();
        const Ref<MenuPage> page = PageOf(top);
        const Ref<IMenuBackHandler> handler = page->gameObject()->GetComponent<IMenuBackHandler>();
        // Asked before CloseOnBack is read, so a handler can keep the menu open by returning true.
        if (handler && handler->OnMenuBack()) {
            Info("Back handled by the top page.");
            return true;
        }
        if (page->CloseOnBack) {
            // The menu is still listed when Back returns. A second Back before this command has
            // run can queue another close, which DoClose then refuses because the menu is no
            // longer open.
            Close(top);
            Info("Back closes the top menu.");
            return true;
        }
    }
    // Reached when no menu is open, or when the top page neither consumed the request nor closes
    // on back.
    Info("Back not handled.");
    return false;
}

}  // namespace corvane
