/*
 * Drives a FeedbackToggle through its start and its public calls, and checks what reaches the
 * animator, the target object, the particle system and the list of posted sounds. MakeToggle wires
 * these together and runs one tick, so a test body begins after the initial state has been applied
 * and its first sound posted. Later calls on the toggle act at once, so their results are asserted
 * without another tick.
 */
#include "foundation/feedback/FeedbackToggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/sound/SoundBank.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class FeedbackToggleTest : public EngineFixture {
protected:
    FeedbackToggleTest() {
        SoundBank::RegisterEvent("Play_On", 100);
        SoundBank::RegisterEvent("Play_Off", 100);
    }

    // Built inactive so each test chooses StayOn before the start.
    Ref<FeedbackToggle> MakeToggle(bool stayOn) {
        auto object = MakeObject("Toggle");
        animator = object->AddComponent<Animator>();
        target = MakeObject("Target", object);
        auto sparks = MakeObject("Sparks", object);
        // The object is inactive while the particle system is added, so playOnAwake is already off
        // when activation comes. Otherwise the particles could start by themselves and upset the
        // playCount() checks.
        sparks->SetActive(false);
        particles = sparks->AddComponent<ParticleSystem>();
        particles->main().playOnAwake = false;
        sparks->SetActive(true);
        auto toggle = object->AddComponent<FeedbackToggle>();
        toggle->StayOn = stayOn;
        toggle->Animator = animator;
        toggle->Particles = particles;
        toggle->Target = target;
        toggle->OnEvent = SoundEvent("Play_On");
        toggle->OffEvent = SoundEvent("Play_Off");
        Tick();  // the start applies the initial state
        return toggle;
    }

    bool IsOn() const { return animator->GetBool(FeedbackToggle::kOnParameter); }

    Ref<Animator> animator;
    Ref<GameObject> target;
    Ref<ParticleSystem> particles;
};

TEST_F(FeedbackToggleTest, StayOnStartsOnWithTheTriggerAndIgnoresTheGuardedSet) {
    auto toggle = MakeToggle(true);
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(animator->GetBool(FeedbackToggle::kOnTrigger)) << "the on trigger is set";
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(particles->playCount(), 0) << "the trigger path leaves the particles alone";
    EXPECT_EQ(PostedEvents(), std::vector<std::string>{"Play_On"});

    // With StayOn set, Set(false) changes nothing and posts nothing: the single Play_Off in the
    // list below comes from SetUnguarded.
    toggle->Set(false);
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(target->activeSelf());

    toggle->SetUnguarded(false);
    EXPECT_FALSE(IsOn());
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_On", "Play_Off"}));
}

TEST_F(FeedbackToggleTest, StartingOffClearsTheParticlesAndTurningOffLetsThemFinish) {
    auto toggle = MakeToggle(false);
    EXPECT_FALSE(IsOn());
    EXPECT_TRUE(animator->GetBool(FeedbackToggle::kOffTrigger));
    EXPECT_FALSE(target->activeSelf());
    EXPECT_EQ(particles->lastStopBehavior(), ParticleSystemStopBehavior::StopEmittingAndClear);

    toggle->Set(true);
    EXPECT_TRUE(IsOn());
    EXPECT_TRUE(particles->isEmitting());
    EXPECT_TRUE(target->activeSelf());
    // TurnOff stops emission but keeps live particles, so isPlaying() stays true.
    // TurnOffWithTrigger takes the same path as starting off and clears them, which ends playing
    // at once.
    toggle->TurnOff();
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_EQ(particles->lastStopBehavior(), ParticleSystemStopBehavior::StopEmitting);
    EXPECT_TRUE(particles->isPlaying()) << "live particles finish";
    toggle->TurnOffWithTrigger();
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(FeedbackToggleTest, EveryCallRepeatsItsStepsAndTheSoundIsTheLastStep) {
    auto toggle = MakeToggle(false);
    toggle->TurnOn();
    toggle->TurnOn();
    toggle->PlayOffSound();
    // The first Play_Off comes from the start. The second TurnOn is not skipped although the
    // toggle is already on, hence two Play_On entries and a play count of 2.
    EXPECT_EQ(PostedEvents(), (std::vector<std::string>{"Play_Off", "Play_On", "Play_On", "Play_Off"}));
    EXPECT_EQ(particles->playCount(), 2);

    // An empty event makes TurnOn throw at its sound step. TurnOff has just deactivated the
    // target, so finding it active afterwards proves that the earlier steps ran before the throw.
    toggle->OnEvent = SoundEvent();
    toggle->TurnOff();
    EXPECT_THROW(toggle->TurnOn(), NullReferenceError);
    EXPECT_TRUE(target->activeSelf()) << "the steps before the sound have happened";

    Destroy(particles->gameObject());
    Tick();
    toggle->TurnOff();  // destroyed particles are skipped
    EXPECT_FALSE(target->activeSelf());
}

}  // namespace
}  // namespace corvane::testing
