/*
 * Tests the component that turns the player's exchange tool off at level start and on again after
 * a delay. Bind delivers a level message naming the tool's object, EnableAfter starts a wait, and
 * ticking frames carries it to its end. Whether a live tool is bound is judged when the wait ends,
 * not when it starts.
 */
#include "player/exchanger/ExchangerActivator.h"

#include <gtest/gtest.h>

#include "foundation/levels/LevelStarted.h"
#include "platform/core/Errors.h"
#include "player/exchanger/Exchanger.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ExchangerActivatorTest : public EngineFixture {
protected:
    Ref<Exchanger> exchanger = MakeComponent<Exchanger>("Player");
    Ref<ExchangerActivator> activator = MakeComponent<ExchangerActivator>("Activator");

    void Bind() {
        LevelStarted message(2);
        // Needed because OnLevelStarted throws a NullReferenceError for a message without a
        // player.
        message.Player = exchanger->gameObject();
        activator->OnLevelStarted(message);
    }
};

TEST_F(ExchangerActivatorTest, LevelStartDisablesThePlayersToolAndEnableAfterTurnsItOnWhenTheWaitEnds) {
    int disabled = 0;
    exchanger->Disabled.Add(this, [&] { ++disabled; });
    Bind();
    EXPECT_FALSE(exchanger->enabled());
    EXPECT_EQ(disabled, 1);
    EXPECT_TRUE(activator->exchanger() == exchanger);

    activator->EnableAfter(10.0f);
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchanger] Enabling the exchanger in 10.00 s."));
    // At 1/64 s a frame, 639 frames make 9.984 s and the 640th makes exactly 10 s.
    Tick(639);
    EXPECT_FALSE(exchanger->enabled()) << "9.984 s";
    Tick();
    EXPECT_TRUE(exchanger->enabled()) << "10 s";
    EXPECT_TRUE(log().Contains(LogType::Log, "[Exchanger] Exchanger enabled."));
    // The listener refers to a local counter, so it must be gone before the test body returns.
    exchanger->Disabled.Remove(this);
}

TEST_F(ExchangerActivatorTest, LongFramesAndAStartInsideAnUpdateEndTheWaitOnTheFirstFramePastIt) {
    Bind();
    auto caller = MakeComponent<UpdateHook>("Caller");
    caller->action = [this] { activator->EnableAfter(1.0f); };
    Tick();  // the wait starts inside this frame's update
    // Three frames of 0.3 s give 0.9 s, short of the 1 s wait; the fourth gives 1.2 s and is the
    // first past it.
    Tick(3, 0.3f);
    EXPECT_FALSE(exchanger->enabled()) << "0.9 s after the start";
    Tick(1, 0.3f);
    EXPECT_TRUE(exchanger->enabled());
}

TEST_F(ExchangerActivatorTest, DisablingTheActivatorStopsTheNewestWaitOnly) {
    Bind();
    activator->EnableAfter(1.0f);
    activator->EnableAfter(2.0f);
    activator->SetEnabled(false);
    TickSeconds(1.0f);
    EXPECT_TRUE(exchanger->enabled()) << "the first wait still runs";
    // Turned off by hand so that the second wait would show if it still ran. It was due at 2 s,
    // and the time now reaches 2.5 s with the tool still off.
    exchanger->SetEnabled(false);
    TickSeconds(1.5f);
    EXPECT_FALSE(exchanger->enabled());
}

TEST_F(ExchangerActivatorTest, NothingLiveBoundAtTheEndOfTheWaitSkipsTheEnableWithAWarning) {
    activator->EnableAfter(0.5f);
    TickSeconds(0.5f);
    EXPECT_EQ(log().Messages(LogType::Warning),
              (std::vector<std::string>{"[Exchanger] No live exchanger is bound; nothing to enable."}));

    Bind();
    activator->EnableAfter(0.5f);
    // The tool was bound and alive when the wait began, so its end meets a dead reference, which
    // has to give a second warning and no exception.
    DestroyImmediate(exchanger->gameObject());
    TickSeconds(0.5f);
    EXPECT_EQ(log().Count(LogType::Warning), 2);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(ExchangerActivatorTest, AMessageWithoutPlayerIsANullReference) {
    EXPECT_THROW(activator->OnLevelStarted(LevelStarted(0)), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
