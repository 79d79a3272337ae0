/*
 * Checks a text that shows the seconds left on a signal delay. The counter reads the delay and
 * writes the text once per frame, so each check needs a tick after the delay changes. The tests
 * also cover what happens when either reference is missing.
 */
#include "puzzle/adapters/CounterText.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/ui/TMP_Text.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class CounterTextTest : public EngineFixture {
protected:
    CounterTextTest() {
        delay = MakeComponent<SignalDelay>("Delay");
        delay->delay = 2.0f;
        auto object = MakeObject("Counter");
        text = object->AddComponent<TextMeshProUGUI>();
        counter = object->AddComponent<CounterText>();
        counter->delaySource = delay;
        counter->text = text;
    }

    Ref<SignalDelay> delay;
    Ref<TMP_Text> text;
    Ref<CounterText> counter;
};

TEST_F(CounterTextTest, CountsDownToZeroAndJumpsBackWhenADelayedValueStarts) {
    Tick();
    EXPECT_EQ(text->text(), "0.0");

    delay->Receive(true);
    Tick();
    EXPECT_EQ(text->text(), "2.0");
    // One second off 2.0 leaves 1.0. The next 1.5 seconds run past the end, since 2.5 seconds
    // exceed the delay, and the display stops at 0.0 instead of going negative.
    TickSeconds(1.0f);
    EXPECT_EQ(text->text(), "1.0");
    TickSeconds(1.5f);
    EXPECT_EQ(text->text(), "0.0");

    // A false value is delayed as well, so it restarts the countdown from the full 2.0.
    delay->Receive(false);
    Tick();
    EXPECT_EQ(text->text(), "2.0");
}

TEST_F(CounterTextTest, AMissingSourceOrTextFailsEveryFrame) {
    counter->delaySource = {};
    // Errors raised during a frame are logged, not thrown to the test, so they are counted: two
    // frames give two, and the frame after the text is destroyed gives the third.
    Tick(2);
    EXPECT_EQ(log().Count(LogType::Exception), 2);

    counter->delaySource = delay;
    DestroyImmediate(text);
    Tick();
    EXPECT_EQ(log().Count(LogType::Exception), 3);
}

}  // namespace
}  // namespace corvane::testing
