/*
 * Exercises a GatedPushButton through its press, hover and timing behaviour. A press switches the
 * state on and raises the button's own Pressed event; the state goes off again once updates have
 * used up the duration. Unlike a plain PushButton, it refuses presses while disabled or inactive
 * and stays out of the shared AnyPressed event.
 */
#include "puzzle/signals/GatedPushButton.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/render/Shader.h"
#include "puzzle/signals/PushButton.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

class GatedPushButtonTest : public EngineFixture {
protected:
    // The duration of 0.25 s equals 16 default frames, which is where the Tick(15) followed by one
    // more Tick in the tests comes from. The effect is assigned here because SetHovered throws
    // without one.
    GatedPushButtonTest() {
        button = MakeComponent<GatedPushButton>("Gate");
        button->duration = 0.25f;
        button->hoverEffect = button->gameObject()->AddComponent<VisualEffect>();
    }

    bool HoverShown() const { return button->hoverEffect->GetBool(GatedPushButton::kHoverProperty); }

    Ref<GatedPushButton> button;
};

TEST_F(GatedPushButtonTest, AnAcceptedPressSwitchesOnAndIsAnnouncedOnlyByTheButton) {
    EventRecorder<> pressed(button->Pressed);
    EventRecorder<> any(PushButton::AnyPressed);

    // Interact and Press have the same result. Both fall in one frame, so the 16 frames run from
    // there.
    button->Interact();
    button->Press();

    EXPECT_TRUE(button->State());
    EXPECT_EQ(pressed.Count(), 2u);
    EXPECT_EQ(any.Count(), 0u);
    Tick(15);
    EXPECT_TRUE(button->State());
    Tick();
    EXPECT_FALSE(button->State());
}

TEST_F(GatedPushButtonTest, ADisabledOrInactiveButtonIsNotHoverableAndIgnoresPresses) {
    EventRecorder<> pressed(button->Pressed);
    EXPECT_TRUE(button->IsHoverable());

    button->SetEnabled(false);
    EXPECT_FALSE(button->IsHoverable());
    button->Press();
    // Enabled again before the object is deactivated, so that the second refusal can come from the
    // inactive object alone.
    button->SetEnabled(true);
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(button->IsHoverable());
    button->Press();

    EXPECT_FALSE(button->State());
    EXPECT_EQ(pressed.Count(), 0u);
}

TEST_F(GatedPushButtonTest, HoverDrivesTheEffectSwitchAndNeedsTheEffect) {
    button->SetHovered(true);
    EXPECT_TRUE(HoverShown());
    button->SetHovered(false);
    EXPECT_FALSE(HoverShown());

    button->hoverEffect = nullptr;
    EXPECT_THROW(button->SetHovered(true), NullReferenceError);
}

// The countdown is the switch's own: a press inside another component's update and frames longer than the
// remaining time both end it in the first update that uses it up.
TEST_F(GatedPushButtonTest, APressInsideAnUpdateAndALongFrameKeepTheDuration) {
    auto hook = MakeComponent<UpdateHook>("Hook");
    // The timing below relies on the action running a single time; a press in every update would
    // keep renewing the duration.
    hook->action = [this] { button->Press(); };
    Tick();  // the button updated before the hook this frame
    EXPECT_TRUE(button->State());
    // The button's update had already passed when the hook pressed it, so none of the 16 frames
    // was used in that Tick.
    Tick(15);
    EXPECT_TRUE(button->State());
    Tick();
    EXPECT_FALSE(button->State());

    button->Press();
    Tick(1, 1.0f);
    EXPECT_FALSE(button->State());
}

}  // namespace
}  // namespace corvane::testing
