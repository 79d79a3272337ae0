/*
 * Drives the store client's static interface and observes it through StoreTestView, which plays
 * the store's side: it sets the result of initialising, raises overlay events and queues warnings.
 * Calls are refused until Init succeeds and again after Shutdown. Overlay events wait in a queue
 * until RunCallbacks hands them to the registered handlers, whereas warnings reach the hook during
 * a later client call. Client state is static, so it outlives a single call and has to be reset
 * between games.
 */
#include "platform/store/StoreClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/StaticState.h"
#include "platform/store/StoreTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class StoreClientTest : public EngineFixture {};

TEST_F(StoreClientTest, CallsNeedAnInitialisedClient) {
    // Each call is paired with its name so that a failure inside the shared loop says which one
    // broke.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"RunCallbacks", [] { StoreClient::RunCallbacks(); }},
        {"SetWarningMessageHook", [] { StoreClient::SetWarningMessageHook([](int, const std::string&) {}); }},
        {"SetAchievement", [] { StoreClient::SetAchievement("ACH_WIN"); }},
        {"StoreStats", [] { StoreClient::StoreStats(); }},
        {"GetCurrentGameLanguage", [] { StoreClient::GetCurrentGameLanguage(); }},
    };
    // Runs the whole table in one of two modes: with true no call may throw, with false each must
    // throw InvalidOperationError.
    const auto expectAll = [&calls](bool work) {
        for (const auto& [name, call] : calls) {
            if (work) {
                EXPECT_NO_THROW(call()) << name;
            } else {
                EXPECT_THROW(call(), InvalidOperationError) << name;
            }
        }
    };

    // The table is run in four states: before Init, after a failed Init, after a successful one
    // and after Shutdown. A failed Init must leave the client as closed as if it had not been
    // called.
    expectAll(false);
    StoreTestView::SetInitResult(false);
    EXPECT_FALSE(StoreClient::Init());
    EXPECT_FALSE(StoreTestView::IsInitialized());
    expectAll(false);
    // The refused SetAchievement calls must not have reached the store.
    EXPECT_TRUE(StoreTestView::Achievements().empty());

    StoreTestView::SetInitResult(true);
    EXPECT_TRUE(StoreClient::Init());
    EXPECT_TRUE(StoreClient::Init()) << "initialising again keeps the running client";
    expectAll(true);

    StoreClient::Shutdown();
    expectAll(false);
    // The size queries are answered although the client is shut down, so they need no Init.
    EXPECT_EQ(StoreClient::MarshalledPackingSentinelSize(), 32);
    EXPECT_EQ(StoreClient::MarshalledCallbackRecordSize(), 616);
}

TEST_F(StoreClientTest, AchievementsAndLanguage) {
    ASSERT_TRUE(StoreClient::Init());
    EXPECT_EQ(StoreClient::GetCurrentGameLanguage(), "english");
    StoreTestView::SetLanguage("german");
    EXPECT_EQ(StoreClient::GetCurrentGameLanguage(), "german");

    EXPECT_TRUE(StoreClient::SetAchievement("ACH_DEATH"));
    EXPECT_TRUE(StoreClient::SetAchievement("ACH_EXIT"));
    // Setting an achievement twice succeeds both times. The list of achievements holds it once, in
    // the order of first setting, while the call log shows all three calls.
    EXPECT_TRUE(StoreClient::SetAchievement("ACH_DEATH"));
    // Refused with false instead of an exception, and absent from the call log checked below.
    EXPECT_FALSE(StoreClient::SetAchievement(""));
    EXPECT_TRUE(StoreClient::StoreStats());
    EXPECT_EQ(StoreTestView::Achievements(), (std::vector<std::string>{"ACH_DEATH", "ACH_EXIT"}));
    EXPECT_EQ(StoreTestView::SetAchievementCalls(), (std::vector<std::string>{"ACH_DEATH", "ACH_EXIT", "ACH_DEATH"}));
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_EXIT"));
    EXPECT_FALSE(StoreTestView::IsAchievementSet("ACH_OTHER"));
    EXPECT_EQ(StoreTestView::StoreStatsCalls(), 1);

    StoreClient::Shutdown();
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_DEATH")) << "the store keeps what was set";
}

TEST_F(StoreClientTest, OverlayCallbacksArriveOnlyThroughManualDispatch) {
    EXPECT_FALSE(StoreTestView::TriggerOverlay(true)) << "no client, no callback";
    ASSERT_TRUE(StoreClient::Init());

    std::vector<std::string> seen;
    // Raises a second event from inside the dispatch. The dispatcher must not deliver it in the
    // same pass, or handlers that raise events could keep one RunCallbacks call going without end.
    auto first = StoreClient::RegisterOverlayActivated([&](const StoreOverlayActivated& record) {
        seen.push_back("first " + std::to_string(record.active));
        if (record.active != 0) {
            StoreTestView::TriggerOverlay(false);
        }
    });
    // Registered between the other two on purpose: the second handler is reached only if an
    // exception from this one is caught and logged for each handler separately.
    auto failing = StoreClient::RegisterOverlayActivated(
        [](const StoreOverlayActivated&) { throw InvalidOperationError("overlay handler failed"); });
    auto second = StoreClient::RegisterOverlayActivated(
        [&](const StoreOverlayActivated& record) { seen.push_back("second " + std::to_string(record.active)); });

    EXPECT_TRUE(StoreTestView::TriggerOverlay(true));
    Tick(3);
    EXPECT_TRUE(seen.empty()) << "frames alone dispatch nothing";

    StoreClient::RunCallbacks();
    // Handlers run in the order of registration. The event with active 0 raised by the first
    // handler is still queued, so only the entries ending in 1 appear.
    EXPECT_EQ(seen, (std::vector<std::string>{"first 1", "second 1"}));
    EXPECT_TRUE(log().Contains(LogType::Exception, "overlay handler failed"));

    seen.clear();
    // Shows two ways to end a registration: assigning an empty one over it, and calling
    // Unregister. Only the first handler is left to hear the queued event.
    second = StoreCallbackRegistration();
    failing.Unregister();
    StoreClient::RunCallbacks();
    EXPECT_EQ(seen, (std::vector<std::string>{"first 0"})) << "the callback raised by a handler, next frame";

    EXPECT_TRUE(StoreTestView::TriggerOverlay(true));
    StoreClient::Shutdown();
    ASSERT_TRUE(StoreClient::Init());
    seen.clear();
    StoreClient::RunCallbacks();
    EXPECT_TRUE(seen.empty()) << "shutting down drops pending callbacks";
}

TEST_F(StoreClientTest, WarningsReachTheHookDuringTheNextClientCall) {
    ASSERT_TRUE(StoreClient::Init());
    StoreTestView::QueueWarning(1, "kept until a hook is set");
    // No hook is set yet, so this call must leave the warning queued and not drop it.
    StoreClient::StoreStats();

    std::vector<std::string> order;
    StoreClient::SetWarningMessageHook([&order](int severity, const std::string& text) {
        order.push_back(std::to_string(severity) + " " + text);
        if (text == "boom") {
            throw InvalidOperationError("hook failed");
        }
    });
    StoreTestView::QueueWarning(0, "boom");
    // Neither setting the hook nor queueing a warning delivers anything; delivery waits for the
    // next client call.
    EXPECT_EQ(order, (std::vector<std::string>{}));
    EXPECT_TRUE(StoreClient::SetAchievement("ACH_WIN"));
    // Both warnings arrive in the order they were queued, the one from before the hook first.
    EXPECT_EQ(order, (std::vector<std::string>{"1 kept until a hook is set", "0 boom"}));
    EXPECT_TRUE(log().Contains(LogType::Exception, "hook failed"));
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_WIN")) << "a failing hook does not fail the call";
}

TEST_F(StoreClientTest, NewGameResetsTheClientAndOldRegistrationsStaySafe) {
    ASSERT_TRUE(StoreClient::Init());
    StoreClient::SetAchievement("ACH_WIN");
    StoreTestView::SetLanguage("french");
    int calls = 0;
    // Held by pointer so that the test can destroy the registration at a chosen moment, after the
    // client it came from has been reset.
    auto kept = std::make_unique<StoreCallbackRegistration>(
        StoreClient::RegisterOverlayActivated([&calls](const StoreOverlayActivated&) { ++calls; }));

    StaticState::ResetAll();  // what a new Engine does
    EXPECT_FALSE(StoreTestView::IsInitialized());
    EXPECT_TRUE(StoreTestView::Achievements().empty());
    ASSERT_TRUE(StoreClient::Init());
    EXPECT_EQ(StoreClient::GetCurrentGameLanguage(), "english");
    StoreTestView::TriggerOverlay(true);
    StoreClient::RunCallbacks();
    // The handler belonged to the client before the reset, so the new client's event must not
    // reach it.
    EXPECT_EQ(calls, 0);
    // Destroying a registration that outlived its client must not disturb the new one.
    kept.reset();
}

}  // namespace
}  // namespace corvane::testing
