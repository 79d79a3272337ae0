/*
 * Checks the path from a health value or a death to what the player sees, hears and can do. Health
 * raised on a static event sets the damage volume's weight and the camera shake. A death inside a
 * zone's update takes gameplay input away, slows time and, one real second later, requests the
 * death menu. The fixture builds the player first, and a test then builds the sequence, so a test
 * can leave out the noise component. Time scale, input and the log outlive a single sequence, so a
 * test that runs several deaths has to set them up again for each.
 */
#include "player/health/SlowMotionSequence.h"

#include <gtest/gtest.h>

#include "foundation/input/InputService.h"
#include "frontend/menu/MenuStack.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Time.h"
#include "platform/sound/SoundBank.h"
#include "player/health/DamageZone.h"
#include "player/health/PlayerHealth.h"
#include "tests/foundation/input/InputServiceFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class SlowMotionSequenceTest : public testing::InputServiceFixture {
protected:
    SlowMotionSequenceTest() {
        MakeServices();
        auto player = MakeObject("Player");
        zone = player->AddComponent<DamageZone>();
        zone->aimPoint = player->transform();
        // With zero seconds to empty, a single update with the player targeted is enough to kill,
        // so the death falls in a known frame.
        zone->secondsToEmpty = 0.0f;
        health = player->AddComponent<PlayerHealth>();
        SoundBank::RegisterEvent("Play_Depleted", 100);
        health->depletedSound = SoundEvent("Play_Depleted");
        camera = MakeComponent<CinemachineVirtualCamera>("Virtual Camera");
    }

    // With withNoise false the camera is left as it is: a test can go without noise, or add one
    // component itself and then build several sequences on the same camera.
    void MakeSequence(bool withNoise = true) {
        if (withNoise) {
            noise = camera->AddCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
        }
        auto object = MakeObject("Slow Motion");
        // The object stays inactive while its fields are filled, so the sequence first wakes with
        // its camera, volumes and menu in place. Activating it earlier would let it look for the
        // noise on a camera it does not have yet.
        object->SetActive(false);
        sequence = object->AddComponent<SlowMotionSequence>();
        sequence->virtualCamera = camera;
        sequence->damageVolume = object->AddComponent<Volume>();
        sequence->deathVolume = MakeComponent<Volume>("Death Volume");
        // Starts at zero so that a later weight of 1 can only come from the death moment.
        sequence->deathVolume->SetWeight(0.0f);
        sequence->deathMenu = ScriptableObject::CreateInstance<Menu>("Death Menu");
        object->SetActive(true);
    }

    // The player dies inside the zone's update, as a sensor's harm kills it.
    void DieInUpdate(float frame = kFrame) {
        zone->OnTargeted();
        Tick(1, frame);
    }

    // Reads the requests from the log, which keeps old lines: once true it stays true until the
    // log is cleared. Both lines must be there, the close-all and the opening of this very menu.
    bool MenusRequested() {
        return log().Contains(LogType::Log, "Close-all requested.") &&
               log().Contains(LogType::Log, "Open requested: 'Death Menu'");
    }

    Ref<DamageZone> zone;
    Ref<PlayerHealth> health;
    Ref<CinemachineVirtualCamera> camera;
    Ref<CinemachineBasicMultiChannelPerlin> noise;
    Ref<SlowMotionSequence> sequence;
};

TEST_F(SlowMotionSequenceTest, MissingHealthDrivesTheDamageVolumeAndTheShakeClamped) {
    MakeSequence();
    struct Case {
        float health, weight, gain;
    };
    // The weight is the missing health, 1 - health, held between 0 and 1, and the shake is half of
    // it. Health 0.25 gives 0.75 and 0.375; health -0.5 would give 1.5 and is held at 1 and 0.5;
    // health 1.01 would go below zero and is held at 0.
    const Case cases[] = {{0.25f, 0.75f, 0.375f}, {1.0f, 0.0f, 0.0f}, {-0.5f, 1.0f, 0.5f}, {1.01f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        PlayerHealth::ValueChanged.Raise(c.health);
        EXPECT_FLOAT_EQ(sequence->damageVolume->weight(), c.weight);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), c.gain);
    }
    sequence->SetEnabled(false);
    // The last case left the weight at 0, so a sequence that still listened would show 0.5 here.
    PlayerHealth::ValueChanged.Raise(0.5f);
    EXPECT_FLOAT_EQ(sequence->damageVolume->weight(), 0.0f) << "a disabled sequence stops following";
}

TEST_F(SlowMotionSequenceTest, DeathTakesControlSlowsTimeAndOpensTheDeathMenuAfterOneRealSecond) {
    MakeSequence();
    Tick();
    DieInUpdate();
    ASSERT_EQ(health->state, HealthState::Dead);
    EXPECT_FALSE(Action("Jump")->enabled());
    // An eighth of a second is enough for the death volume to reach full weight and for the shake
    // to stop, well before the menu is due.
    TickSeconds(0.125f);
    EXPECT_EQ(sequence->deathVolume->weight(), 1.0f);
    EXPECT_EQ(noise->amplitudeGain(), 0.0f);
    TickSeconds(0.375f);
    EXPECT_FLOAT_EQ(Time::timeScale(), SlowMotionSequence::kSlowTimeScale) << "real time, not slowed by itself";
    // Brings the time since the death to two frames short of one second (0.125 + 0.375 + 0.5 - 2
    // frames), so the two checks around the next tick pin the moment of the request to that narrow
    // window.
    TickSeconds(0.5f - 2 * kFrame);
    EXPECT_FALSE(MenusRequested());
    TickSeconds(2 * kFrame);
    EXPECT_TRUE(MenusRequested());
    TickSeconds(1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), SlowMotionSequence::kSlowTimeScale) << "nothing here restores time";
}

TEST_F(SlowMotionSequenceTest, LongFramesStillEndInTheMenuRequestsOnce) {
    MakeSequence();
    Tick();
    DieInUpdate(0.3f);
    // Four frames of 0.3 s make 1.2 s, past the one-second mark without landing on it. The exact
    // comparison of the time scale shows that a fade overshooting its end still finishes on the
    // end value.
    Tick(4, 0.3f);
    EXPECT_TRUE(MenusRequested());
    EXPECT_EQ(Time::timeScale(), SlowMotionSequence::kSlowTimeScale);
    // Contains would also pass on a repeated request, so the lines are counted.
    int opens = 0;
    for (const std::string& line : log().Messages(LogType::Log)) {
        opens += line.find("Open requested: 'Death Menu'") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(opens, 1);
}

TEST_F(SlowMotionSequenceTest, WithoutANoiseComponentItLogsAndPlaysTheRestOfTheMoment) {
    MakeSequence(false);
    // The error is logged as soon as the sequence is activated, before a health change or a death.
    EXPECT_TRUE(log().Contains(LogType::Error, SlowMotionSequence::kMissingNoiseMessage));
    PlayerHealth::ValueChanged.Raise(0.25f);
    EXPECT_FLOAT_EQ(sequence->damageVolume->weight(), 0.75f);

    Tick();
    DieInUpdate();
    TickSeconds(1.0f);
    EXPECT_EQ(sequence->deathVolume->weight(), 1.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), SlowMotionSequence::kSlowTimeScale);
    EXPECT_TRUE(MenusRequested());
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

// A level left during the death moment takes the sequence with it: the next level must not inherit the slow time
// or the missing input, nor a request for a menu that left with the level.
TEST_F(SlowMotionSequenceTest, StoppedBeforeItsEndItGivesBackTheTimeScaleAndTheInputItFound) {
    enum class Stop { ComponentDisabled, ObjectDeactivated, Destroyed };
    struct Case {
        Stop stop;
        float realSeconds;  // after the death: slowing down, in the interval, after the menu requests
        float frame;
        bool inputWasOn;
    };
    const Case cases[] = {{Stop::ComponentDisabled, 0.25f, kFrame, true},
                          {Stop::ObjectDeactivated, 0.75f, kFrame, true},
                          {Stop::Destroyed, 0.25f, kFrame, true},
                          {Stop::Destroyed, 1.5f, kFrame, true},
                          {Stop::ComponentDisabled, 0.25f, kFrame, false},
                          // Long frames that overshoot the end of the moment.
                          {Stop::ObjectDeactivated, 1.2f, 0.3f, true}};
    // Added once, outside the loop, because the cases share one camera; MakeSequence(false) then
    // keeps each case from adding another.
    noise = camera->AddCinemachineComponent<CinemachineBasicMultiChannelPerlin>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.stop) << " after " << c.realSeconds);
        // Without this, the menu requests of an earlier case would answer for the current one.
        log().Clear();
        // The previous case left the player dead, and a new death needs a living one.
        health->state = HealthState::Full;
        health->value = 100.0f;
        MakeSequence(false);
        // A scale other than 1 tells giving back the value that was found from simply resetting to
        // normal speed.
        Time::SetTimeScale(0.5f);
        InputService::SetGameplayInputEnabled(c.inputWasOn);
        Tick();
        DieInUpdate();
        TickSeconds(c.realSeconds, c.frame);
        // Holds even in the cases that stop after the menu requests: the moment keeps time and
        // input until it is stopped, not just until its last step.
        ASSERT_TRUE(sequence->HoldsTimeAndInput());
        ASSERT_FALSE(Action("Jump")->enabled());
        switch (c.stop) {
            case Stop::ComponentDisabled:
                sequence->SetEnabled(false);
                break;
            case Stop::ObjectDeactivated:
                sequence->gameObject()->SetActive(false);
                break;
            case Stop::Destroyed:
                Object::Destroy(sequence->gameObject());
                // Destruction is deferred, so a frame has to pass before its effects can be
                // checked.
                Tick();
                break;
        }
        EXPECT_EQ(Time::timeScale(), 0.5f);
        EXPECT_EQ(Action("Jump")->enabled(), c.inputWasOn) << "input that was off belongs to another";
        // Long enough to carry even the earliest stop, at 0.25 s, past the one-second mark, so a
        // routine still running would slow time or request the menu here.
        TickSeconds(1.5f);
        EXPECT_EQ(Time::timeScale(), 0.5f) << "nothing of the moment plays on";
        // The cases stopped at 1.5 s and 1.2 s had already made their requests; those stopped at
        // 0.25 s and 0.75 s must not make them afterwards.
        EXPECT_EQ(MenusRequested(), c.realSeconds >= 1.0f);
        InputService::SetGameplayInputEnabled(true);
        Time::SetTimeScale(1.0f);
    }
}

}  // namespace
}  // namespace corvane
