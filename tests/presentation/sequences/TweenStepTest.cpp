/*
 * Sends open and close signals to a step and follows its tween through the value, the time scale,
 * the posted sounds and the listeners' calls. Receive creates the tween at the first signal and
 * reuses it for both directions. A signal while the tween moves starts a reversal: slow to a
 * standstill, hold, flip, then speed up. Most of the timing checks stop one frame before an event
 * and then tick once, which ties the event to a single frame.
 */
#include "presentation/sequences/TweenStep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "platform/tween/Tweens.h"
#include "presentation/sequences/ITweenSequenceListener.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A step that tweens a plain value linearly from 0 to 1.
class ValueStep : public TweenStep {
public:
    // Long enough that a signal after one second finds the tween far from either end.
    float length = 4.0f;
    float value = 0.0f;
    // Stays at 1 as long as the step plays one tween both ways instead of building another.
    int created = 0;

    float Duration() const override { return length; }
    Tween CreateTween() override {
        ++created;
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, length).SetEase(Ease::Linear);
    }
    void Reset() override { value = 0.0f; }

    const Tween& StepTween() const { return tween; }
};

class RecordingListener : public Behaviour, public ITweenSequenceListener {
public:
    // Shared by several listeners, so that one list shows the order of calls across objects.
    std::shared_ptr<std::vector<std::string>> calls;
    void OnSequencePlay() override { calls->push_back(name() + " play"); }
    void OnSequenceEnd() override { calls->push_back(name() + " end"); }
};

class TweenStepTest : public EngineFixture {
protected:
    TweenStepTest() {
        SoundBank::RegisterEvent("Open", 500);
        SoundBank::RegisterEvent("Close", 500);
        step = MakeComponent<ValueStep>("Step");
        step->openSound = SoundEvent("Open");
        step->closeSound = SoundEvent("Close");
    }

    std::vector<std::string> Sounds() const { return SoundTestView::PostedOn(step->gameObject()); }
    float TimeScale() const { return step->StepTween().timeScale(); }

    // Opens from the start for `seconds` at the default scale, then sends `value`; clears the posts.
    void SignalWhileOpening(float seconds, bool value) {
        step->Receive(true);
        TickSeconds(seconds);
        SoundTestView::ClearPosts();
        step->Receive(value);
    }

    Ref<ValueStep> step;
};

// At scale 2 the one-second tween opens in 0.5 s, and at scale 0.5 it closes in 2 s. Each run
// gives four calls, play and end for both listeners, with the step's own object told before its
// child.
TEST_F(TweenStepTest, OpensAndClosesAtTheirScalesWithOneTweenAndTellsListenersBelow) {
    auto calls = std::make_shared<std::vector<std::string>>();
    auto own = step->gameObject()->AddComponent<RecordingListener>();
    auto child = MakeObject("Child", step->gameObject());
    child->SetActive(false);
    auto below = child->AddComponent<RecordingListener>();
    own->calls = calls;
    below->calls = calls;
    step->length = 1.0f;
    step->openTimeScale = 2.0f;
    step->closeTimeScale = 0.5f;

    step->Receive(true);
    EXPECT_EQ(step->created, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Open"});
    TickSeconds(0.25f);
    EXPECT_FLOAT_EQ(step->value, 0.5f);
    TickSeconds(0.25f);
    EXPECT_FLOAT_EQ(step->value, 1.0f);
    EXPECT_TRUE(step->StepTween().IsActive()) << "the step's tween is never auto-killed";
    EXPECT_EQ(*calls, (std::vector<std::string>{"Step play", "Child play", "Step end", "Child end"}));

    // Already open: nothing moves, but the sound is posted.
    step->Receive(true);
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(step->value, 1.0f);
    // A signal at the end already reached sends no calls at all, not even an "end".
    EXPECT_EQ(calls->size(), 4u);

    step->Receive(false);
    TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(step->value, 0.5f);
    TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(step->value, 0.0f);
    EXPECT_EQ(step->created, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Open", "Open", "Close"}));
    EXPECT_EQ(calls->size(), 8u);
    EXPECT_EQ(calls->back(), "Child end");
}

TEST_F(TweenStepTest, FalseWhileOpeningSlowsToAStopFlipsAtStandstillAndSpeedsUpBackward) {
    step->closeTimeScale = 2.0f;
    SignalWhileOpening(1.0f, false);

    float previous = step->value;
    // The slow-down lasts 0.5 s by default, so this stops one frame before the standstill. With no
    // hold set, the flip and its sound come in the very next frame.
    TickSeconds(0.5f - kFrame);
    EXPECT_GT(step->value, previous) << "still opening while it slows down";
    EXPECT_GT(TimeScale(), 0.0f);
    EXPECT_TRUE(Sounds().empty());

    Tick();
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Close"});

    previous = step->value;
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(TimeScale(), 2.0f);
    EXPECT_LT(step->value, previous);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Close"});
}

TEST_F(TweenStepTest, TrueWhileOpeningHoldsAtStandstillThenOpensAgain) {
    step->reversalHold = 0.25f;
    SignalWhileOpening(1.0f, true);

    TickSeconds(0.5f);
    const float held = step->value;
    EXPECT_EQ(TimeScale(), 0.0f);
    TickSeconds(0.25f - kFrame);
    EXPECT_EQ(step->value, held);
    EXPECT_TRUE(Sounds().empty());

    Tick();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Open"});
    TickSeconds(0.5f);
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_GT(step->value, held);
}

TEST_F(TweenStepTest, ASignalDuringAReversalRestartsItFromTheCurrentScaleWithoutAHoldAtStandstill) {
    step->reversalHold = 0.5f;
    SignalWhileOpening(1.0f, false);

    TickSeconds(0.25f);
    const float slowing = TimeScale();
    ASSERT_GT(slowing, 0.0f);
    step->Receive(false);
    Tick();
    EXPECT_LE(TimeScale(), slowing) << "the new reversal slows on from where the old one was";

    // Slows to 0 at 0.75 s and holds until 1.25 s; at standstill a further signal restarts without a hold.
    TickSeconds(0.75f - kFrame);
    EXPECT_EQ(TimeScale(), 0.0f);
    step->Receive(false);
    // The last signal came at 1.0 s. Its reversal still spends the 0.5 s of the slowing half at
    // scale 0, then flips at 1.5 s. The replaced one would have flipped at 1.25 s, and a hold
    // would have put it off until 2.0 s.
    TickSeconds(0.5f - kFrame);
    EXPECT_TRUE(Sounds().empty()) << "neither replaced reversal flips the tween";
    Tick();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Close"});
    TickSeconds(2.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Close"});
}

TEST_F(TweenStepTest, AReversalWhoseTweenStoppedAtAnEndDoesNotFlipItAgainstALaterSignal) {
    step->length = 1.0f;
    // About 0.05 s of the opening is left, so the tween runs into its end before the slow-down can
    // stop it.
    SignalWhileOpening(0.95f, false);
    TickSeconds(0.25f);
    ASSERT_FALSE(step->StepTween().IsPlaying()) << "the tween reached its end while slowing down";

    step->Receive(true);
    TickSeconds(2.0f);
    EXPECT_FLOAT_EQ(step->value, 1.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Open"});
    // The stopped tween was left with a reduced scale, which the new signal has to restore.
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
}

TEST_F(TweenStepTest, DestroyingTheStepKillsItsTweenAndItsReversal) {
    SignalWhileOpening(1.0f, false);
    const Tween tween = step->StepTween();
    Destroy(step);
    Tick();
    ASSERT_FALSE(step);
    EXPECT_FALSE(tween.IsActive());

    TickSeconds(2.0f);
    // Looks at the posts of all objects, because Sounds() would go through the destroyed step. The
    // opening sound was cleared by SignalWhileOpening, so a post here could only come from a
    // surviving reversal.
    EXPECT_TRUE(SoundTestView::Posts().empty());
}

TEST_F(TweenStepTest, AnUnsetSoundFailsAfterTheTweenHasStarted) {
    step->openSound = SoundEvent();
    // The tween is started before the sound is posted, so the exception does not stop the motion.
    EXPECT_THROW(step->Receive(true), NullReferenceError);
    TickSeconds(0.5f);
    EXPECT_GT(step->value, 0.0f);
}

}  // namespace
}  // namespace corvane::testing
