/*
 * Checks the state machine of a single menu page: how it starts, which transitions it accepts and
 * which handlers hear about them. Pages come from the fixture unstarted, so a tick has to run
 * before their start state applies. After that a test either goes through the menu, whose requests
 * the stack carries out at a later tick, or calls the page directly, which acts at once and
 * bypasses the stack. Recorders write the notifications to one shared list, which is compared with
 * the exact expected order.
 */
#include "frontend/menu/MenuPage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/core/Errors.h"
#include "platform/math/Vector2.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Calls = std::vector<std::string>;
using Menus = std::vector<Ref<Menu>>;

class MenuPageTest : public MenuFixture {
protected:
    Ref<Menu> menu = MakeMenu("Options");
};

TEST_F(MenuPageTest, AStartClosedPageIsClosedAndTellsOnlyItsStartState) {
    auto page = MakePage(menu);
    auto rect = page->GetComponent<RectTransform>();
    // Nonzero values first, so the zeroes expected below can only come from the reset at start.
    rect->SetAnchoredPosition(Vector2(12.0f, -4.0f));
    rect->SetSizeDelta(Vector2(300.0f, 200.0f));
    Tick();

    EXPECT_EQ(page->State(), MenuPageState::Closed);
    EXPECT_FALSE(page->IsOpen());
    EXPECT_FALSE(page->IsInteractable());
    EXPECT_EQ(rect->anchoredPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(rect->sizeDelta(), Vector2(0.0f, 0.0f));
    // The number is the raw start state: 0 for closed, 1 for open. Starting closed sends no closed
    // notification.
    EXPECT_EQ(TakeCalls(), (Calls{"Options start 0"}));

    menu->Open();
    Tick();
    EXPECT_EQ(page->State(), MenuPageState::Active);
    EXPECT_EQ(TakeCalls(), (Calls{"Options opened", "Options activated"}));
}

TEST_F(MenuPageTest, AStartOpenPageIsActiveAtOnceAndListedByTheStack) {
    auto page = MakePage(menu, MenuStartState::StartOpen);
    // With the reset off, the size set here must survive the start.
    page->ResetRectOnStart = false;
    auto rect = page->GetComponent<RectTransform>();
    rect->SetSizeDelta(Vector2(300.0f, 200.0f));
    Tick();

    EXPECT_EQ(page->State(), MenuPageState::Active);
    EXPECT_TRUE(page->IsInteractable());
    EXPECT_EQ(rect->sizeDelta(), Vector2(300.0f, 200.0f));
    // The start itself puts the menu on the stack's list, without an open request; handlers hear
    // the start state and neither opened nor activated.
    EXPECT_EQ(MenuStack::OpenMenus(), (Menus{menu}));
    EXPECT_EQ(TakeCalls(), (Calls{"Options start 1"}));

    menu->Close();
    Tick();
    EXPECT_EQ(page->State(), MenuPageState::Closed);
    EXPECT_FALSE(MenuStack::IsAnyOpen());
}

// One row of the state table: an operation tried on a page in a given state, with the state it
// ends in and whether it is refused.
struct TransitionCase {
    MenuPageState from;
    const char* operation;
    MenuPageState to;  // equal to `from` when refused
    // Part of the expected warning text, or null when the transition goes through.
    const char* warning;
};

const char* StateName(MenuPageState state) {
    switch (state) {
        case MenuPageState::None:
            return "None";
        case MenuPageState::Opened:
            return "Opened";
        case MenuPageState::Active:
            return "Active";
        case MenuPageState::Inactive:
            return "Inactive";
        case MenuPageState::Closed:
            return "Closed";
    }
    return "Unknown";
}

// Cases read "Opened.Activate -> Active" in messages and name their tests "OpenedActivate".
void PrintTo(const TransitionCase& c, std::ostream* out) {
    *out << StateName(c.from) << '.' << c.operation << " -> " << StateName(c.to);
}
// Test names may hold only letters, digits and underscores and must be unique, so the dot and
// arrow are left out; each pair of state and operation occurs once in the table.
std::string CaseName(const ::testing::TestParamInfo<TransitionCase>& info) {
    return std::string(StateName(info.param.from)) + info.param.operation;
}

class MenuPageTransitionTest : public MenuPageTest, public ::testing::WithParamInterface<TransitionCase> {};

// Puts a page into the row's state, runs one operation by name, then checks the state, the
// warnings and the number of notifications. The setup calls the On... methods because they set the
// state without the guards of Open, Activate, Deactivate and Close; Inactive, for example, is
// reached straight from Closed.
TEST_P(MenuPageTransitionTest, GuardedTransitionsFollowTheStateTable) {
    const TransitionCase& c = GetParam();
    auto page = MakePage(menu);
    Tick();
    switch (c.from) {
        case MenuPageState::None:
            // A page that has not seen a tick is still in None; the one made above has already
            // started closed.
            page = MakePage(MakeMenu("Unstarted"));
            break;
        case MenuPageState::Opened:
            page->OnOpened(false);
            break;
        case MenuPageState::Active:
            page->OnActivated(false);
            break;
        case MenuPageState::Inactive:
            page->OnDeactivated(false);
            break;
        case MenuPageState::Closed:
            break;
    }
    ASSERT_EQ(page->State(), c.from);
    // Drops what the setup recorded and logged, so the counts below belong to the one operation.
    TakeCalls();
    log().Clear();

    const std::string operation = c.operation;
    if (operation == "Open") {
        page->Open();
    } else if (operation == "Activate") {
        page->Activate();
    } else if (operation == "Deactivate") {
        page->Deactivate();
    } else {
        page->Close();
    }

    EXPECT_EQ(page->State(), c.to);
    const bool refused = c.warning != nullptr;
    EXPECT_EQ(log().Count(LogType::Warning), refused ? 1 : 0);
    if (refused) {
        EXPECT_TRUE(log().Contains(LogType::Warning, c.warning));
        EXPECT_TRUE(log().Contains(LogType::Warning, "'" + page->name() + "'"));
        EXPECT_TRUE(TakeCalls().empty());
    } else {
        EXPECT_EQ(TakeCalls().size(), 1u) << "one notification per transition";
    }
}

using S = MenuPageState;
// Covers all twenty pairs of five states and four operations. None accepts everything. Otherwise
// Open needs a closed page, Activate an open page that is not yet active, Deactivate an active
// one, and Close is refused only when the page is already closed.
INSTANTIATE_TEST_SUITE_P(States, MenuPageTransitionTest,
                         ::testing::Values(TransitionCase{S::None, "Open", S::Opened, nullptr},
                                           TransitionCase{S::None, "Activate", S::Active, nullptr},
                                           TransitionCase{S::None, "Deactivate", S::Inactive, nullptr},
                                           TransitionCase{S::None, "Close", S::Closed, nullptr},
                                           TransitionCase{S::Opened, "Open", S::Opened, "already open"},
                                           TransitionCase{S::Opened, "Activate", S::Active, nullptr},
                                           TransitionCase{S::Opened, "Deactivate", S::Opened, "not active"},
                                           TransitionCase{S::Opened, "Close", S::Closed, nullptr},
                                           TransitionCase{S::Active, "Open", S::Active, "already open"},
                                           TransitionCase{S::Active, "Activate", S::Active, "already active"},
                                           TransitionCase{S::Active, "Deactivate", S::Inactive, nullptr},
                                           TransitionCase{S::Active, "Close", S::Closed, nullptr},
                                           TransitionCase{S::Inactive, "Open", S::Inactive, "already open"},
                                           TransitionCase{S::Inactive, "Activate", S::Active, nullptr},
                                           TransitionCase{S::Inactive, "Deactivate", S::Inactive, "not active"},
                                           TransitionCase{S::Inactive, "Close", S::Closed, nullptr},
                                           TransitionCase{S::Closed, "Open", S::Opened, nullptr},
                                           TransitionCase{S::Closed, "Activate", S::Closed, "it is closed"},
                                           TransitionCase{S::Closed, "Deactivate", S::Closed, "not active"},
                                           TransitionCase{S::Closed, "Close", S::Closed, "already closed"}),
                         CaseName);

TEST_F(MenuPageTest, ClosingAnActivePageDirectlyKeepsItInteractableAndListed) {
    auto page = MakePage(menu);
    Tick();
    menu->Open();
    Tick();
    // Closing the page directly skips the stack's work: interaction is not switched off and the
    // menu is not taken off the list. Closing through the stack does both.
    page->Close();
    EXPECT_EQ(page->State(), MenuPageState::Closed);
    EXPECT_TRUE(page->IsInteractable());
    EXPECT_EQ(MenuStack::OpenMenus(), (Menus{menu}));
}

TEST_F(MenuPageTest, HandlersOnActiveObjectsHearEachChangeInDepthFirstOrder) {
    auto page = MakePage(menu);
    auto addRecorder = [&](const std::string& label, const Ref<GameObject>& parent) {
        auto object = MakeObject(label, parent);
        auto recorder = object->AddComponent<MenuNotificationRecorder>();
        recorder->calls = calls;
        recorder->label = label;
        return object;
    };
    auto branch = addRecorder("branch", page->gameObject());
    addRecorder("leaf", branch);
    auto hidden = addRecorder("hidden", page->gameObject());
    // Hidden before the first tick, so it appears in neither list of calls.
    hidden->SetActive(false);
    // Heard after branch's own child, which is what tells depth-first order from level by level.
    addRecorder("last", page->gameObject());
    Tick();
    EXPECT_EQ(TakeCalls(), (Calls{"Options start 0", "branch start 0", "leaf start 0", "last start 0"}));

    page->Open();
    EXPECT_EQ(TakeCalls(), (Calls{"Options opened", "branch opened", "leaf opened", "last opened"}));
}

class ThrowingHandler : public Behaviour, public IMenuOpenedHandler {
public:
    void OnMenuOpened() override { throw InvalidOperationError("handler failed"); }
};

TEST_F(MenuPageTest, AFailingHandlerIsLoggedAndTheOthersStillHearTheChange) {
    auto page = MakePage(menu);
    auto child = MakeObject("child", page->gameObject());
    // Added before the recorder on the same object, so the throw comes ahead of a handler that
    // must still be called.
    child->AddComponent<ThrowingHandler>();
    auto recorder = child->AddComponent<MenuNotificationRecorder>();
    recorder->calls = calls;
    recorder->label = "child";
    Tick();
    TakeCalls();

    menu->Open();
    Tick();
    EXPECT_EQ(page->State(), MenuPageState::Active);
    EXPECT_EQ(TakeCalls(), (Calls{"Options opened", "child opened", "Options activated", "child activated"}));
    EXPECT_TRUE(log().Contains(LogType::Exception, "handler failed"));
}

TEST_F(MenuPageTest, AnUnknownStartStateFailsAfterTheRegistration) {
    // Values 0 and 1 are the closed and open start states; 2 matches neither.
    auto page = MakePage(menu, static_cast<MenuStartState>(2));
    Tick();
    EXPECT_TRUE(log().Contains(LogType::Exception, "[Menus] "));
    EXPECT_EQ(page->State(), MenuPageState::None);
    EXPECT_TRUE(TakeCalls().empty());
    // Unregistering succeeds only because the page was registered before its start failed.
    EXPECT_TRUE(MenuStack::UnregisterPage(page));
}

TEST_F(MenuPageTest, StartingTwiceIsRefusedAsADuplicateButListsAStartOpenMenuAgain) {
    auto page = MakePage(menu, MenuStartState::StartOpen);
    Tick();
    // The second start is refused by the registry yet goes on to list the menu again, hence two
    // entries.
    page->Start();
    Tick();
    EXPECT_TRUE(log().Contains(LogType::Error, "already registered for 'Options'"));
    EXPECT_EQ(MenuStack::OpenMenus(), (Menus{menu, menu}));
}

TEST_F(MenuPageTest, MissingMenuOrCanvasGroupSurfaceAsEngineErrors) {
    auto page = MakePage(nullptr);
    EXPECT_THROW(page->OpenMenu(), NullReferenceError);
    EXPECT_THROW(page->CloseMenu(), NullReferenceError);
    // Called directly so the exception reaches the test; a start run by a tick ends up in the log.
    EXPECT_THROW(page->Start(), ArgumentNullError);

    // Has neither a rect nor a canvas group; the reset is switched off because there is no rect to
    // reset.
    auto bare = MakeObject("Bare")->AddComponent<MenuPage>();
    bare->Menu = MakeMenu("Bare");
    bare->ResetRectOnStart = false;
    EXPECT_THROW(bare->Activate(), NullReferenceError);
    // The failed activation must not leave the page marked active.
    EXPECT_EQ(bare->State(), MenuPageState::None);
    bare->Open();
    EXPECT_EQ(bare->State(), MenuPageState::Opened) << "opening does not touch the canvas group";
}

}  // namespace
}  // namespace corvane::testing
