/*
 * Checks a PushButton that goes on when pressed and off once its duration has run out. Each press
 * raises both the button's Pressed and the class-wide AnyPressed, while StateChanged follows real
 * changes only. The time is counted in the button's updates, so the tests step frames to reach the
 * switch-off.
 */
#include "puzzle/signals/PushButton.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PushButtonTest : public EngineFixture {
protected:
    PushButtonTest() {
        button = MakeComponent<PushButton>("Button");
        button->duration = 0.5f;
    }

    Ref<PushButton> button;
};

TEST_F(PushButtonTest, EveryPressIsAnnouncedAndTheLastOneStartsTheTime) {
    EventRecorder<> any(PushButton::AnyPressed);
    EventRecorder<PushButton&> pressed(button->Pressed);
    EventRecorder<bool> changes(button->StateChanged);
    button->Press();
    TickSeconds(0.25f);
    button->Interact();
    EXPECT_EQ(any.Count(), 2u);
    EXPECT_EQ(pressed.Count(), 2u);
    EXPECT_EQ(changes.Count(), 1u);
    // The second press came 16 frames into the 32-frame duration. Without a restart the button
    // would go off 16 frames later, so still being on after 31 proves the time began anew.
    Tick(31);
    EXPECT_TRUE(button->State());
    Tick();
    EXPECT_FALSE(button->State()) << "off half a second after the second press";
    EXPECT_EQ(changes.Count(), 2u);
}

TEST_F(PushButtonTest, ALongFrameEndsTheTimeAndAZeroDurationIsAPulse) {
    button->Press();
    Tick(1, 0.3f);
    EXPECT_TRUE(button->State());
    Tick(1, 0.3f);
    EXPECT_FALSE(button->State());

    button->duration = 0.0f;
    button->Press();
    EXPECT_TRUE(button->State());
    Tick();
    EXPECT_FALSE(button->State());
}

TEST_F(PushButtonTest, ADisabledButtonTakesPressesAndStaysOn) {
    button->SetEnabled(false);
    button->Press();
    // Four times the duration passes, but a disabled button gets no updates that could count it
    // down.
    TickSeconds(2.0f);
    EXPECT_TRUE(button->State());
    EXPECT_TRUE(button->IsHoverable());
}

TEST_F(PushButtonTest, TheHighlightShowsOnlyWhileHoveredAndOff) {
    button->SetHovered(true);  // no highlight: nothing to do
    button->highlight = MakeObject("Highlight");
    button->highlight->SetActive(false);
    button->SetHovered(true);
    EXPECT_TRUE(button->highlight->activeSelf());
    button->Press();
    // SetHovered chooses the highlight from the state at the moment of the call, so it is repeated
    // after each change of state. The 0.6 s below outlast the 0.5 s duration.
    button->SetHovered(true);
    EXPECT_FALSE(button->highlight->activeSelf()) << "on: no highlight";
    TickSeconds(0.6f);
    button->SetHovered(true);
    EXPECT_TRUE(button->highlight->activeSelf());
    button->SetHovered(false);
    EXPECT_FALSE(button->highlight->activeSelf());
}

}  // namespace
}  // namespace corvane::testing
