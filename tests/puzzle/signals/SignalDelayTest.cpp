#include "puzzle/signals/SignalDelay.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
// A state change and the time, from the first received value, at which it was raised.
using Changes = std::vector<std::pair<bool, float>>;

class SignalDelayTest : public EngineFixture {
protected:
    SignalDelayTest() : delay(MakeComponent<SignalDelay>("Delay")) {
        delay->delay = 2.0f;
        delay->StateChanged.Add(this, [this](bool state) { changes.emplace_back(state, Time::time() - start); });
    }

    // Feeds the values at their times (seconds from now), then runs until `until`.
    void Feed(const std::vector<std::pair<bool, float>>& values, float until) {
        start = Time::time();
        for (const auto& [value, at] : values) {
            TickSeconds(at - (Time::time() - start));
            delay->Receive(value);
        }
        TickSeconds(until - (Time::time() - start));
    }

    Ref<SignalDelay> delay;
    Changes changes;
    float start = 0.0f;
};

TEST_F(SignalDelayTest, ModesDelayTheirEdgesAndPendingValuesAllApply) {
    struct Case {
        SignalDelayMode mode;
        std::vector<std::pair<bool, float>> received;
        Changes expected;
    };
    const std::vector<Case> cases = {
        // The received sequence replayed two seconds later.
        {SignalDelayMode::BothEdges, {{true, 0.0f}, {false, 0.5f}}, {{true, 2.0f}, {false, 2.5f}}},
        // The false is applied at once (no change); the pending true still turns the signal on.
        {SignalDelayMode::RisingEdge, {{true, 0.0f}, {false, 0.5f}}, {{true, 2.0f}}},
        // The true is applied at once; the pending false still ends it, though true came last.
        {SignalDelayMode::FallingEdge, {{false, 0.0f}, {true, 1.0f}}, {{true, 1.0f}, {false, 2.0f}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.mode));
        delay->SetState(false);
        changes.clear();
        delay->mode = test.mode;
        Feed(test.received, 4.0f);
        EXPECT_EQ(changes, test.expected);
    }
}

TEST_F(SignalDelayTest, AZeroDelayAppliesOnALaterFrame) {
    delay->delay = 0.0f;
    delay->Receive(true);
    EXPECT_FALSE(delay->State());
    Tick();
    EXPECT_TRUE(delay->State());
}

TEST_F(SignalDelayTest, TimeLeftFollowsTheLatestDelayedValueDownToZero) {
    delay->Receive(true);
    EXPECT_FLOAT_EQ(delay->TimeLeft(), 2.0f);
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(delay->TimeLeft(), 1.5f);

    delay->Receive(false);
    EXPECT_FLOAT_EQ(delay->TimeLeft(), 2.0f);
    TickSeconds(3.0f);
    EXPECT_FLOAT_EQ(delay->TimeLeft(), 0.0f);
}

TEST_F(SignalDelayTest, DeactivatingDropsPendingValues) {
    delay->Receive(true);
    delay->gameObject()->SetActive(false);
    TickSeconds(3.0f);
    delay->gameObject()->SetActive(true);
    TickSeconds(3.0f);
    EXPECT_FALSE(delay->State());
}

TEST_F(SignalDelayTest, AnInvalidModeFailsAndChangesNothing) {
    delay->mode = static_cast<SignalDelayMode>(-1);
    EXPECT_THROW(delay->Receive(true), ArgumentOutOfRangeError);
    EXPECT_FLOAT_EQ(delay->TimeLeft(), 0.0f);
    TickSeconds(3.0f);
    EXPECT_FALSE(delay->State());
}

}  // namespace
}  // namespace corvane::testing
