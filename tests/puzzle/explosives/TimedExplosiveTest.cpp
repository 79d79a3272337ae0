/*
 * Follows a countdown explosive from the start of its timer to the destruction of its object, with
 * the sound parameter it writes and the contacts that shorten its time. StartTimer sets both the
 * time left and Duration, and the parameter is the first divided by the second. Normal frames last
 * 1/64 s, which float holds exactly, so a timer of 0.5 s ends in its 32nd frame and the tests can
 * name that frame. Contacts are mostly handed straight to OnCollisionEnter, while one test lets a
 * body fall for a real one.
 */
#include "puzzle/explosives/TimedExplosive.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Collision.h"
#include "platform/sound/SoundTestView.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using platform::Ref;
using platform::SoundTestView;
using platform::Time;
using platform::Vector3;

class TimedExplosiveTest : public ExplosiveFixture {
protected:
    TimedExplosiveTest() {
        explosive = MakeExplosive<TimedExplosive>("Timed", Vector3(0, 0, 0));
        explosive->body->SetIsKinematic(true);
    }

    // The -99 stands for a parameter that was not written. No test expects it, so a missing write
    // fails instead of passing as 0.
    float Parameter() const { return SoundTestView::Rtpc(kCountdown, explosive->gameObject()).value_or(-99.0f); }

    // Hands the contact straight to the explosive, so no bodies have to meet and the test picks
    // the exact moment.
    void Touch(const Ref<RecordingBlastReceiver>& receiver) {
        platform::Collision collision(receiver->GetComponent<platform::BoxCollider>(), Vector3::zero(), {});
        explosive->OnCollisionEnter(collision);
    }

    Ref<TimedExplosive> explosive;
};

TEST_F(TimedExplosiveTest, CountsDownWritesTheRemainingFractionAndExplodesAtZero) {
    Tick(2);
    // The explosive destroys itself: a subscription outlives it safely.
    int detonations = 0;
    auto subscription = explosive->Detonating.Subscribe([&detonations] { ++detonations; });
    explosive->StartTimer(0.5f);
    EXPECT_TRUE(explosive->Ticking());
    EXPECT_EQ(SoundTestView::PostedOn(explosive->gameObject()).back(), kTick);

    Tick();
    EXPECT_FLOAT_EQ(Parameter(), (0.5f - kFrame) / 0.5f);
    // After these, 31 of the 32 frames are done. One more brings the time left to exactly 0, which
    // already counts as over.
    Tick(30);
    EXPECT_EQ(detonations, 0);
    Tick();
    EXPECT_EQ(detonations, 1);
    EXPECT_FLOAT_EQ(Parameter(), 0.0f);
    EXPECT_FALSE(explosive->enabled());
    // The blast disables the component but leaves Ticking() true, so Ticking() alone does not tell
    // that time is still running down. The object itself is gone within the next half second.
    EXPECT_TRUE(explosive->Ticking());

    TickSeconds(0.5f);
    EXPECT_FALSE(explosive);
}

TEST_F(TimedExplosiveTest, ALongFrameExplodesInTheFirstUpdatePastZero) {
    Tick();
    EventRecorder<> detonating(explosive->Detonating);
    explosive->StartTimer(0.5f);
    Tick(1, 0.3f);
    EXPECT_EQ(detonating.Count(), 0u);
    Tick(1, 0.3f);
    EXPECT_EQ(detonating.Count(), 1u);
    // 0.5 s less two frames of 0.3 s leaves -0.1 s, and divided by 0.5 s that is -0.2: the
    // overshoot is written as it is, not held at 0.
    EXPECT_NEAR(Parameter(), -0.2f, 1e-5f);
}

TEST_F(TimedExplosiveTest, ATimerStartedInsideAnUpdateCountsThatFrame) {
    auto starter = MakeComponent<UpdateHook>("Starter");
    // The starter updates before the explosive, which was made first but starts later.
    auto later = MakeExplosive<TimedExplosive>("Later", Vector3(10, 0, 0));
    later->body->SetIsKinematic(true);
    starter->action = [later] { later->StartTimer(0.5f); };
    int detonationFrame = -1;
    auto subscription = later->Detonating.Subscribe([&] { detonationFrame = Time::frameCount(); });

    TickSeconds(1.0f);

    // The 32 frames of the timer include the starter's own, so the last one comes 31 frames after
    // it. A timer that left out its first frame would give 32.
    EXPECT_EQ(detonationFrame - starter->frame, 31);
}

TEST_F(TimedExplosiveTest, RestartingARunningTimerStartsItAgainFromTheNewValue) {
    Tick();
    explosive->StartTimer(1.0f);
    TickSeconds(0.5f);
    explosive->StartTimer(2.0f);
    EXPECT_FLOAT_EQ(explosive->TimeLeft(), 2.0f);
    Tick();
    // Duration has to follow the restart. Divided by the old 1 s, the fraction would be near 2
    // instead of 0.992.
    EXPECT_FLOAT_EQ(Parameter(), (2.0f - kFrame) / 2.0f);
}

TEST_F(TimedExplosiveTest, TouchingACountingDownReceiverCanOnlyShortenTheCountdown) {
    struct Case {
        bool ticking;
        bool receiverCounting;
        float receiverLeft;
        bool sync;
        float expectedLeft;
        float expectedDuration;
    };
    const Case cases[] = {
        {true, true, 1.0f, true, 1.0f, 3.0f},   // shortened; the fraction drops
        {true, true, 5.0f, true, 3.0f, 3.0f},   // a longer countdown changes nothing
        {true, false, 1.0f, true, 3.0f, 3.0f},  // a breakable never counts down
        {true, true, 1.0f, false, 3.0f, 3.0f},  // synchronisation off
        {false, true, 1.0f, true, 0.0f, 0.0f},  // idle: starts from the smaller of 0 and the receiver's time
    };
    for (const Case& c : cases) {
        auto subject = MakeExplosive<TimedExplosive>("Subject", Vector3(0, 5, 0));
        subject->SyncOnContact = c.sync;
        if (c.ticking) {
            // No frame passes between this and the contact, so exactly 3 s are left when the two
            // times are compared.
            subject->StartTimer(3.0f);
        }
        auto receiver = MakeReceiver("Receiver", Vector3(0, -5, 0));
        receiver->countingDown = c.receiverCounting;
        receiver->timeLeft = c.receiverLeft;
        platform::Collision collision(receiver->GetComponent<platform::BoxCollider>(), Vector3::zero(), {});
        subject->OnCollisionEnter(collision);
        EXPECT_FLOAT_EQ(subject->TimeLeft(), c.expectedLeft);
        // Shortening cuts the time left and keeps Duration, so the first case goes on from a
        // fraction of 1/3.
        EXPECT_FLOAT_EQ(subject->Duration, c.expectedDuration);
        EXPECT_EQ(subject->Ticking(), c.ticking || (c.sync && c.receiverCounting));
        platform::Object::DestroyImmediate(subject->gameObject());
        platform::Object::DestroyImmediate(receiver->gameObject());
    }
}

TEST_F(TimedExplosiveTest, AZeroCountdownFromAContactExplodesInTheNextUpdateWithAParameterOfZero) {
    auto player = MakeReceiver("Player", Vector3(0, -5, 0));
    player->countingDown = true;
    Tick();
    EventRecorder<> detonating(explosive->Detonating);
    Touch(player);
    EXPECT_EQ(explosive->Duration, 0.0f);
    Tick();
    EXPECT_EQ(detonating.Count(), 1u);
    // After one frame the quotient would be -1/64 over 0, an infinity, so a Duration of 0 needs
    // its own rule: the parameter is then 0.
    EXPECT_EQ(Parameter(), 0.0f);
}

TEST_F(TimedExplosiveTest, AFallingExplosiveThatIsDisabledStillFeelsTheContact) {
    auto falling = MakeExplosive<TimedExplosive>("Falling", Vector3(20, 3, 0));
    falling->body->SetUseGravity(true);
    // A disabled component still gets the collision but no updates. The contact therefore starts
    // the countdown, yet no blast follows, and the explosive still exists after the 2 s.
    falling->SetEnabled(false);
    auto player = MakeReceiver("Player", Vector3(20, 0, 0));
    player->GetComponent<platform::BoxCollider>()->SetSize(Vector3(4, 1, 4));
    player->countingDown = true;
    player->timeLeft = 0.25f;
    TickSeconds(2.0f);
    EXPECT_TRUE(falling->Ticking());
    EXPECT_FLOAT_EQ(falling->Duration, 0.0f);  // the smaller of its idle 0 and the player's time
}

TEST_F(TimedExplosiveTest, AnArmedExplosiveStartsItsOwnCountdownOneFrameAfterItStarts) {
    auto armed = MakeExplosive<TimedExplosive>("Armed", Vector3(0, 5, 0));
    armed->StartArmed = true;
    armed->Duration = 2.0f;
    Tick();
    EXPECT_FALSE(armed->Ticking());
    Tick();
    EXPECT_TRUE(armed->Ticking());
    // The countdown began in the second frame without using up any of it, so the full 2 s are
    // left.
    EXPECT_FLOAT_EQ(armed->TimeLeft(), 2.0f);
    const auto posts = SoundTestView::PostedOn(armed->gameObject());
    // Starting the timer posts the tick sound, which goes out before the start sound. The unarmed
    // explosive below ends on the start sound too, but with no countdown.
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0], kTick);
    EXPECT_EQ(posts[1], kStart);
    auto unarmed = MakeExplosive<TimedExplosive>("Unarmed", Vector3(0, 9, 0));
    Tick(2);
    EXPECT_FALSE(unarmed->Ticking());
    EXPECT_EQ(SoundTestView::PostedOn(unarmed->gameObject()).back(), kStart);
}

TEST_F(TimedExplosiveTest, ACopyOfATickingExplosiveStartsIdle) {
    explosive->StartTimer(1.0f);
    auto copy = platform::Instantiate(explosive);
    // The copy takes over Duration, which StartTimer had set to 1, but not the running state or
    // the time left.
    EXPECT_FALSE(copy->Ticking());
    EXPECT_EQ(copy->TimeLeft(), 0.0f);
    EXPECT_EQ(copy->Duration, 1.0f);
}

}  // namespace
}  // namespace corvane::testing
