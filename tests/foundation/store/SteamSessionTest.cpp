/*
 * The session object is made on first access, whether through Instance, Initialized or an
 * achievement's Unlock, and starts the store client then. Tests therefore set up start results and
 * ApiReady handlers before touching it. The store test view stands on the client's side: it
 * records unlock calls and queues warnings and overlay events, which are delivered as the session
 * runs. The remaining tests follow the session's lifetime through duplicates, scene unloading,
 * destruction and restart.
 */
#include "foundation/store/SteamSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/store/Achievement.h"
#include "frontend/menu/Menu.h"
#include "frontend/pause/PauseMenuController.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionReference.h"
#include "platform/store/StoreTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SteamSessionTest : public EngineFixture {
protected:
    // Each call makes a new asset, so two unlocks of one achievement share just the API name.
    Ref<Achievement> MakeAchievement(const std::string& apiName) {
        return ScriptableObject::CreateInstance<Achievement>("Achievement", apiName);
    }

    // Counts matching messages, because some tests must show that a line was logged exactly once
    // and not merely that it appears.
    int CountLines(LogType type, const std::string& text) {
        int count = 0;
        for (const auto& message : log().Messages(type)) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }
};

TEST_F(SteamSessionTest, FirstUnlockMakesTheConnectionAndUnlocksAtOnce) {
    int ready = 0;
    // Added before the first access, as the signal is raised while the connection is made. The
    // counter's address serves as the handler's identity.
    SteamSession::ApiReady.Add(static_cast<const void*>(&ready), [&ready] { ++ready; });

    MakeAchievement("ACH_FIRST")->Unlock();

    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_FIRST"));
    EXPECT_EQ(StoreTestView::StoreStatsCalls(), 1);
    EXPECT_TRUE(log().Contains(LogType::Log, std::string(Achievement::kUnlockPrefix) + "ACH_FIRST"));
    EXPECT_EQ(ready, 1);
    ASSERT_TRUE(SteamSession::Instance());
    EXPECT_EQ(SteamSession::Instance()->gameObject()->name(), SteamSession::kObjectName);

    // Unlocking again repeats the calls; a second access makes no second connection.
    MakeAchievement("ACH_FIRST")->Unlock();
    EXPECT_EQ(StoreTestView::SetAchievementCalls().size(), 2u);
    EXPECT_EQ(StoreTestView::StoreStatsCalls(), 2);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(engine().FindObjectsOfType<SteamSession>().size(), 1u);
}

TEST_F(SteamSessionTest, FailedStartLogsOnceAndUnlocksNothing) {
    // Has to come before the first unlock, which is what starts the client.
    StoreTestView::SetInitResult(false);

    MakeAchievement("ACH_X")->Unlock();
    // The second unlock neither reports the failed start again nor reaches the store: a single
    // error line is expected for both.
    MakeAchievement("ACH_X")->Unlock();
    Tick();

    EXPECT_FALSE(SteamSession::Initialized());
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
    EXPECT_EQ(CountLines(LogType::Error, SteamSession::kInitError), 1);
    // Not initialised: no overlay callbacks can even be queued, and Update never dispatches.
    EXPECT_FALSE(StoreTestView::TriggerOverlay(true));
}

TEST_F(SteamSessionTest, PackingMismatchIsLoggedAndTheStartGoesOn) {
    // With these sizes the session's packing check fails. The check only logs, and the session
    // still ends up initialised.
    StoreTestView::SetMarshalledSizes(24, 616);

    EXPECT_TRUE(SteamSession::Initialized());
    EXPECT_TRUE(log().Contains(LogType::Error, SteamSession::kPackingError));
}

TEST_F(SteamSessionTest, DuplicateComponentDestroysItselfAndTheFirstStays) {
    const auto first = SteamSession::Instance();
    auto duplicate = MakeObject("Duplicate");
    duplicate->AddComponent<SteamSession>();
    // The duplicate is gone after this frame, and its whole object with it, not just the
    // component.
    Tick();

    EXPECT_FALSE(duplicate);
    EXPECT_EQ(SteamSession::Instance(), first);
    EXPECT_TRUE(first->initialized());
    // The duplicate's destruction must not shut down the client that the first session still uses.
    EXPECT_TRUE(StoreTestView::IsInitialized());
}

TEST_F(SteamSessionTest, ConnectionSurvivesUnloadingTheSceneItWasMadeIn) {
    auto level = engine().CreateScene("Level");
    // Made active before the first access, so the session is created while this scene is current
    // and would be lost with it unless it is kept apart from scenes.
    engine().SetActiveScene(level);
    const auto session = SteamSession::Instance();

    engine().UnloadScene(level);
    Tick();

    EXPECT_TRUE(session);
    EXPECT_TRUE(SteamSession::Initialized());
    MakeAchievement("ACH_LATE")->Unlock();
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_LATE"));
}

TEST_F(SteamSessionTest, DestroyShutsDownAndASecondStartInTheRunFails) {
    int ready = 0;
    SteamSession::ApiReady.Add(static_cast<const void*>(&ready), [&ready] { ++ready; });
    // Instance makes the connection, raising the count to 1, and destroying its object shuts the
    // client down at once.
    DestroyImmediate(SteamSession::Instance()->gameObject());
    EXPECT_FALSE(StoreTestView::IsInitialized());
    EXPECT_EQ(ready, 1);

    // Handlers were dropped with the connection, and the client may not be started twice in one run.
    EXPECT_FALSE(SteamSession::Initialized());
    EXPECT_TRUE(log().Contains(LogType::Exception, SteamSession::kInitialisedTwiceMessage));
    EXPECT_EQ(ready, 1);
    MakeAchievement("ACH_Y")->Unlock();
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());

    // The start-of-run reset allows a fresh start.
    DestroyImmediate(SteamSession::Instance()->gameObject());
    SteamSession::ResetStatics();
    EXPECT_TRUE(SteamSession::Initialized());
}

TEST_F(SteamSessionTest, ClientWarningsReachTheLogAsWarnings) {
    SteamSession::Instance();
    // The warning is only queued here. The test looks at the log after both a frame and an unlock,
    // so it does not fix which of them delivers it.
    StoreTestView::QueueWarning(0, "client says hello");
    Tick();
    MakeAchievement("ACH_W")->Unlock();

    EXPECT_TRUE(log().Contains(LogType::Warning, "client says hello"));
}

TEST_F(SteamSessionTest, OverlayOpeningOpensThePauseMenuAndClosingOnlyLogs) {
    auto pauseObject = MakeObject("Pause");
    // Kept inactive while the controller is being set up, so that it is first enabled with its
    // action and both menus assigned.
    pauseObject->SetActive(false);
    auto pause = pauseObject->AddComponent<PauseMenuController>();
    pause->PauseAction = InputActionReference::Create(
        std::make_shared<InputAction>("Pause", InputActionType::Button, "<Keyboard>/escape"));
    pause->PauseRootMenu = ScriptableObject::CreateInstance<Menu>("Root");
    pause->PauseMenu = ScriptableObject::CreateInstance<Menu>("PauseMenu");
    pauseObject->SetActive(true);
    SteamSession::Instance();

    // Triggering queues the event and returns true only if a session is there to receive it; the
    // handler runs in the following Tick.
    ASSERT_TRUE(StoreTestView::TriggerOverlay(true));
    Tick();
    EXPECT_EQ(CountLines(LogType::Log, "opening the pause menu"), 1);
    EXPECT_EQ(CountLines(LogType::Log, SteamSession::kOverlayOpenedLine), 1);

    ASSERT_TRUE(StoreTestView::TriggerOverlay(false));
    Tick();
    // Still 1, the line from the opening: closing the overlay adds its own log line and does not
    // open the menu again.
    EXPECT_EQ(CountLines(LogType::Log, "opening the pause menu"), 1);
    EXPECT_EQ(CountLines(LogType::Log, SteamSession::kOverlayClosedLine), 1);
}

TEST_F(SteamSessionTest, OverlayWithoutPauseControllerOnlyLogs) {
    // The overlay event needs a live session, so one is made first. No pause controller exists
    // here, and the handler must treat that as normal and log no exception.
    SteamSession::Instance();
    ASSERT_TRUE(StoreTestView::TriggerOverlay(true));
    Tick();

    EXPECT_TRUE(log().Contains(LogType::Log, SteamSession::kOverlayOpenedLine));
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

}  // namespace
}  // namespace corvane::testing
