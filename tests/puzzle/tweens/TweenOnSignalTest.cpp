/*
 * Drives a button's tween through Receive and simulated time, and reads the outcome from the cap's
 * world position and the posted sounds. The fixture registers the sound event and places the cap
 * first; MakeButton then wires a button to them. A press should lower the cap by 0.05 in the first
 * half of the 0.5-second duration and bring it back in the second.
 */
#include "puzzle/tweens/TweenOnSignal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TweenOnSignalTest : public EngineFixture {
protected:
    TweenOnSignalTest() {
        SoundBank::RegisterEvent("Press", 100);
        auto base = MakeObject("Base");
        base->transform()->SetPosition({1.0f, 2.0f, 3.0f});
        cap = MakeObject("Cap", base)->transform();
        cap->SetLocalPosition({0.0f, 0.1f, 0.0f});
    }

    // Built inactive so that the fields are set before its awake.
    Ref<TweenOnSignal> MakeButton(bool withTarget, bool withSound) {
        auto object = MakeObject("Button");
        object->SetActive(false);
        auto button = object->AddComponent<TweenOnSignal>();
        if (withTarget) {
            button->target = cap;
        }
        if (withSound) {
            button->sound = SoundEvent("Press");
        }
        button->duration = 0.5f;
        object->SetActive(true);
        return button;
    }

    void ExpectAt(const Vector3& position) const { EXPECT_EQ(cap->position(), position); }

    Ref<Transform> cap;
    // World position of the cap: the base at (1, 2, 3) plus the local offset (0, 0.1, 0).
    const Vector3 rest{1.0f, 2.1f, 3.0f};
    const Vector3 pressed{1.0f, 2.05f, 3.0f};
};

TEST_F(TweenOnSignalTest, TruePressesInAndBackWithASoundAndFalseIsIgnored) {
    auto button = MakeButton(true, true);
    button->Receive(false);
    // Gives a tween started by mistake a frame in which to move the cap.
    Tick();
    EXPECT_TRUE(SoundTestView::Posts().empty());
    ExpectAt(rest);

    button->Receive(true);
    EXPECT_EQ(SoundTestView::PostedOn(button->gameObject()), std::vector<std::string>{"Press"});
    TickSeconds(0.25f);
    ExpectAt(pressed);
    TickSeconds(0.25f);
    ExpectAt(rest);
}

TEST_F(TweenOnSignalTest, APressDuringTheAnimationCompletesItThenPlaysInFull) {
    auto button = MakeButton(true, true);
    button->Receive(true);
    // Half of the 0.25-second way in, so the cap is off its rest position when the second press
    // arrives.
    TickSeconds(0.125f);
    ASSERT_NE(cap->position(), rest);

    button->Receive(true);
    // No tick separates this from the press, so Receive itself must have completed the running
    // tween.
    ExpectAt(rest);
    EXPECT_EQ(SoundTestView::Posts().size(), 2u);
    TickSeconds(0.25f);
    ExpectAt(pressed);
    TickSeconds(0.25f);
    ExpectAt(rest);
}

TEST_F(TweenOnSignalTest, AMissingTargetOrSoundFailsAtThePress) {
    auto noTarget = MakeButton(false, true);
    EXPECT_THROW(noTarget->Receive(true), NullReferenceError);
    // The missing target must fail the press before its sound is posted.
    EXPECT_TRUE(SoundTestView::Posts().empty());

    // Without a sound the animation has already started.
    auto noSound = MakeButton(true, false);
    EXPECT_THROW(noSound->Receive(true), NullReferenceError);
    TickSeconds(0.25f);
    ExpectAt(pressed);
}

}  // namespace
}  // namespace corvane::testing
