/*
 * Checks the stack that decides which menus are open and which page is active. Open, Close,
 * PushOpen and CloseAll queue a command, and each update of the live stack runs one, so tests tick
 * once per request; the Do... variants run at once. A page has to start, and so register, before
 * its menu can be opened. Results are read from the page states, the list of open menus from
 * bottom to top, the notifications and the log.
 */
#include "frontend/menu/MenuStack.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;
using Menus = std::vector<Ref<Menu>>;

class MenuStackTest : public MenuFixture {
protected:
    void SetUp() override {
        a = MakeMenu("A");
        b = MakeMenu("B");
        c = MakeMenu("C");
        pageA = MakePage(a);
        pageB = MakePage(b);
        pageC = MakePage(c);
        // The tick starts the pages, which registers them and records three start notifications;
        // those are dropped so that tests see just their own.
        Tick();
        TakeCalls();
    }

    // Opens the menus one frame each.
    void OpenInTurn(std::initializer_list<Ref<Menu>> menus) {
        for (const auto& menu : menus) {
            MenuStack::Open(menu);
            Tick();
        }
        TakeCalls();
    }

    Ref<Menu> a, b, c;
    Ref<MenuPage> pageA, pageB, pageC;
};

TEST_F(MenuStackTest, OpeningCoversTheTopPageAndActivatesTheNewOne) {
    MenuStack::Open(a);
    EXPECT_FALSE(MenuStack::IsAnyOpen()) << "requests wait for the stack's update";
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Active);
    EXPECT_TRUE(pageA->IsInteractable());
    EXPECT_TRUE(pageA->CanvasGroup()->blocksRaycasts());

    MenuStack::Open(b);
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Inactive);
    EXPECT_FALSE(pageA->IsInteractable());
    EXPECT_FALSE(pageA->CanvasGroup()->blocksRaycasts());
    EXPECT_EQ(pageB->State(), MenuPageState::Active);
    EXPECT_EQ(Listed(), (Menus{a, b}));
    EXPECT_EQ(MenuStack::Current(), b);
    // The covered page is deactivated before the new one is told it opened.
    EXPECT_EQ(TakeCalls(), (Calls{"A opened", "A activated", "A deactivated", "B opened", "B activated"}));
}

TEST_F(MenuStackTest, OneCommandRunsPerFrameInRequestOrder) {
    // Four commands take four ticks: open, close, open, then an open that is refused with a
    // warning because A is already active. Nothing is merged or dropped while queued.
    MenuStack::Open(a);
    MenuStack::Close(a);
    MenuStack::Open(a);
    MenuStack::Open(a);
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Active);
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Closed);
    EXPECT_FALSE(MenuStack::IsAnyOpen());
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Active);
    EXPECT_FALSE(log().Contains(LogType::Warning, "already open"));
    Tick();
    EXPECT_TRUE(log().Contains(LogType::Warning, "already open"));
    EXPECT_EQ(Listed(), (Menus{a}));
}

TEST_F(MenuStackTest, CloseAllClosesFromTheTopReactivatingEachLowerPageInOneUpdate) {
    OpenInTurn({a, b, c});
    // One command closes the whole stack in a single update. Each lower page is activated as it
    // becomes the top and deactivated again before it closes, so B gives activated, deactivated,
    // closed, while C starts at deactivated.
    MenuStack::CloseAll();
    Tick();
    EXPECT_TRUE(Listed().empty());
    for (const auto& page : {pageA, pageB, pageC}) {
        EXPECT_EQ(page->State(), MenuPageState::Closed) << page->name();
        EXPECT_FALSE(page->IsInteractable()) << page->name();
    }
    EXPECT_EQ(TakeCalls(), (Calls{"C deactivated", "C closed", "B activated", "B deactivated", "B closed",
                                  "A activated", "A deactivated", "A closed"}));
}

TEST_F(MenuStackTest, CloseAllWithNothingOpenSucceedsQuietly) {
    EXPECT_TRUE(MenuStack::DoCloseAll(nullptr));
    log().Clear();
    MenuStack::CloseAll();
    Tick();
    EXPECT_EQ(log().Count(LogType::Log), 1);
    EXPECT_EQ(log().Count(LogType::Warning) + log().Count(LogType::Error), 0);
}

TEST_F(MenuStackTest, CloseAllStopsAtTheFirstMenuItCannotCloseAndKeepsTheOnesBelow) {
    OpenInTurn({a, b, c});
    pageB->Close();  // closed behind the stack's back: still listed
    TakeCalls();
    // C on top closes normally; B then fails and ends the run, so the list goes from A, B, C to A,
    // B and A stays covered.
    EXPECT_FALSE(MenuStack::DoCloseAll(nullptr));
    EXPECT_EQ(Listed(), (Menus{a, b}));
    EXPECT_TRUE(log().Contains(LogType::Warning, "'B' could not be closed"));
    EXPECT_EQ(pageA->State(), MenuPageState::Inactive);
}

TEST_F(MenuStackTest, ClosingAMenuBelowTheTopLeavesTheTopActive) {
    OpenInTurn({a, b, c});
    MenuStack::Close(b);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, c}));
    EXPECT_EQ(pageB->State(), MenuPageState::Closed);
    EXPECT_EQ(pageC->State(), MenuPageState::Active);
    // B was already inactive under C, so closing it sends no deactivation, and C hears nothing.
    EXPECT_EQ(TakeCalls(), (Calls{"B closed"}));
}

TEST_F(MenuStackTest, NoMenuOpensOnTopOfAPageThatForbidsIt) {
    pageA->AllowsMenuOnTop = false;
    OpenInTurn({a});
    EXPECT_FALSE(MenuStack::DoOpen(b));
    EXPECT_TRUE(log().Contains(LogType::Warning, "on top of 'A'"));
    EXPECT_EQ(pageA->State(), MenuPageState::Active);
    EXPECT_EQ(pageB->State(), MenuPageState::Closed);
    EXPECT_EQ(Listed(), (Menus{a}));
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MenuStackTest, RefusedOperationsLogAtTheirLevelAndChangeNothing) {
    auto orphan = MakeMenu("Orphan");
    // Opening without a registered page is a warning, while closing without one is an error, as is
    // closing a menu that is not listed.
    EXPECT_FALSE(MenuStack::DoOpen(orphan));
    EXPECT_TRUE(log().Contains(LogType::Warning, "No page is registered"));
    EXPECT_FALSE(MenuStack::DoClose(orphan));
    EXPECT_TRUE(log().Contains(LogType::Error, "No page is registered"));

    EXPECT_FALSE(MenuStack::DoClose(a));
    EXPECT_TRUE(log().Contains(LogType::Error, "not open"));

    pageA->Open();  // opened outside the stack: not listed, not closed
    TakeCalls();
    // The check looks at the page's state and not at the list, so an unlisted page in Opened is
    // still refused.
    EXPECT_FALSE(MenuStack::DoOpen(a));
    EXPECT_TRUE(log().Contains(LogType::Warning, "not closed"));

    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(pageA->State(), MenuPageState::Opened);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(MenuStackTest, NullMenusAreRefusedBeforeAnythingIsQueued) {
    EXPECT_THROW(MenuStack::Open(nullptr), NullReferenceError);
    EXPECT_THROW(MenuStack::Close(nullptr), NullReferenceError);
    EXPECT_THROW(MenuStack::PushOpen(nullptr), NullReferenceError);
    // One tick is enough for A, so none of the refused calls left a command ahead of it.
    MenuStack::Open(a);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
}

TEST_F(MenuStackTest, BackAsksTheTopPageHandlerThenClosesOnBack) {
    EXPECT_FALSE(MenuStack::Back());
    EXPECT_TRUE(log().Contains(LogType::Log, "Back not handled"));

    auto handler = pageB->gameObject()->AddComponent<MenuBackRecorder>();
    OpenInTurn({a, b});

    // Back returns true when something used the request: either the top page's handler consumed
    // it, which leaves the menu open, or a close was queued.
    handler->consume = true;
    EXPECT_TRUE(MenuStack::Back());
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, b}));

    handler->consume = false;
    EXPECT_TRUE(MenuStack::Back());
    EXPECT_EQ(Listed(), (Menus{a, b})) << "the close is queued";
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
    EXPECT_EQ(handler->asked, 2);

    pageA->CloseOnBack = false;
    // A has no handler and does not close on back, so nothing uses the request.
    EXPECT_FALSE(MenuStack::Back());
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
}

TEST_F(MenuStackTest, BackIgnoresHandlersBelowThePageObject) {
    auto child = MakeObject("child", pageA->gameObject());
    auto handler = child->AddComponent<MenuBackRecorder>();
    handler->consume = true;
    OpenInTurn({a});
    // True comes from the queued close here, not from the child's handler, which is not asked.
    EXPECT_TRUE(MenuStack::Back());
    EXPECT_EQ(handler->asked, 0);
    Tick();
    EXPECT_FALSE(MenuStack::IsAnyOpen());
}

TEST_F(MenuStackTest, ASecondStackRemovesItselfAndCommandsStillRunOncePerFrame) {
    auto second = MakeComponent<MenuStack>("Second Stack");
    EXPECT_EQ(MenuStack::Instance(), stack);
    const auto& errors = log().Entries();
    // The error must name the extra stack in its text and also carry it as context.
    const bool namedWithContext = std::any_of(errors.begin(), errors.end(), [](const LogEntry& entry) {
        return entry.type == LogType::Error && entry.message.find("Second Stack") != std::string::npos &&
               entry.context.find("Second Stack") != std::string::npos;
    });
    EXPECT_TRUE(namedWithContext);

    MenuStack::Open(a);
    MenuStack::Open(b);
    // Two working stacks would run both commands in this tick; one entry shows that a single
    // update ran.
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
    EXPECT_FALSE(second);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, b}));
}

TEST_F(MenuStackTest, RequestsWaitForTheNextStackWhileNoneLives) {
    // The queue does not depend on a stack instance: both requests survive three ticks without
    // one, then run in order on the next stack, one per tick.
    Object::DestroyImmediate(stack.Get());
    MenuStack::Open(a);
    MenuStack::Open(b);
    Tick(3);
    EXPECT_FALSE(MenuStack::IsAnyOpen());

    auto next = MakeComponent<MenuStack>("Next Stack");
    EXPECT_EQ(MenuStack::Instance(), next);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, b}));
}

TEST_F(MenuStackTest, AMenuPushedTwiceStaysListedAfterItsPageCloses) {
    OpenInTurn({a});
    // PushOpen lists A again without refusing an open menu, giving two entries for one page.
    MenuStack::PushOpen(a);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, a}));

    // Closing removes one entry. The other A is then the new top, and activating its closed page
    // fails with an error, so the stale entry remains.
    MenuStack::Close(a);
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
    EXPECT_EQ(pageA->State(), MenuPageState::Closed);
    EXPECT_TRUE(log().Contains(LogType::Error, "Cannot activate a closed page"));
}

TEST_F(MenuStackTest, ADestroyedPageTakesItsMenuOffTheStackAndTheNewTopIsActivated) {
    OpenInTurn({a, b, c});
    // B lies below the top, so its removal leaves C active; removing C then uncovers A, which is
    // activated.
    Object::Destroy(pageB->gameObject().Get());
    Tick();
    EXPECT_EQ(Listed(), (Menus{a, c}));
    EXPECT_EQ(pageC->State(), MenuPageState::Active);

    Object::Destroy(pageC->gameObject().Get());
    Tick();
    EXPECT_EQ(Listed(), (Menus{a}));
    EXPECT_EQ(pageA->State(), MenuPageState::Active);
    EXPECT_FALSE(MenuStack::DoOpen(c)) << "the destroyed page is no longer registered";
}

TEST_F(MenuStackTest, ARefusedSecondPageLeavesTheFirstPagesMenuAloneWhenDestroyed) {
    auto duplicate = MakePage(a);
    Tick();
    EXPECT_TRUE(log().Contains(LogType::Error, "already registered for 'A'"));
    OpenInTurn({a});

    // The refused page must not act for A when destroyed: the menu stays listed and still closes
    // through the first page.
    Object::DestroyImmediate(duplicate->gameObject().Get());
    EXPECT_EQ(Listed(), (Menus{a}));
    MenuStack::Close(a);
    Tick();
    EXPECT_EQ(pageA->State(), MenuPageState::Closed);
    EXPECT_TRUE(Listed().empty());
}

TEST_F(MenuStackTest, MissingPagesOfListedMenusSurfaceAsKeyNotFound) {
    auto orphan = MakeMenu("Orphan");
    // Lists a menu that has no page, which DoOpen would refuse. Calls that then look up its page
    // throw instead of returning false.
    MenuStack::DoPushOpen(orphan);
    EXPECT_THROW(MenuStack::DoOpen(a), KeyNotFoundError);
    EXPECT_THROW(MenuStack::Back(), KeyNotFoundError);
    EXPECT_THROW(MenuStack::ActivatePage(orphan), KeyNotFoundError);
    EXPECT_THROW(MenuStack::DeactivatePage(orphan), KeyNotFoundError);
}

}  // namespace
}  // namespace corvane::testing
