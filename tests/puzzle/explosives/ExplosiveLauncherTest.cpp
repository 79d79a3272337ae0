/*
 * Checks the launcher's loop, which makes an explosive, holds it for two seconds, throws it at the
 * player and makes the next one a second later. The fixture hands the launcher a prefab and,
 * through the level-started message, the player to aim at. Tests then start it directly or by a
 * switch signal and read the held explosive, the number of live ones and the launch sound. Several
 * tests break into the loop by destroying, stopping or deactivating something, to see whether it
 * ends, goes on or can start again.
 */
#include "puzzle/explosives/ExplosiveLauncher.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundTestView.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"

namespace corvane::testing {
namespace {

using platform::GameObject;
using platform::LogType;
using platform::Ref;
using platform::Rigidbody;
using platform::SoundTestView;
using platform::Vector3;

class ExplosiveLauncherTest : public ExplosiveFixture {
protected:
    static constexpr const char* kLaunch = "Play_Launch";

    ExplosiveLauncherTest() {
        platform::SoundBank::RegisterEvent(kLaunch, 100);
        auto prefabObject = GameObject::CreatePrefab("Bomb");
        auto body = prefabObject->AddComponent<Rigidbody>();
        // Without gravity the velocity read a few frames after the launch is still the launch
        // velocity.
        body->SetUseGravity(false);
        prefabObject->AddComponent<platform::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
        prefab = prefabObject->AddComponent<TimedExplosive>();
        prefab->Body = body;
        prefab->TickSound = platform::SoundEvent(kTick);
        prefab->StartSound = platform::SoundEvent(kStart);
        prefab->CountdownParameter = platform::SoundRtpc(kCountdown);

        launcher = MakeComponent<ExplosiveLauncher>("Launcher");
        launcher->Prefab = prefab;
        launcher->LaunchSound = platform::SoundEvent(kLaunch);
        player = MakeObject("Player");
        player->transform()->SetPosition(Vector3(0, 0, 20));
        // The message is passed by direct call, and the player is set on it first because the
        // launcher takes its target from it.
        LevelStarted message(0);
        message.Player = player;
        launcher->OnLevelStarted(message);
    }

    // Counts the live instances, held or flying. The prefab is not among them, so one launch gives
    // 1.
    int Made() { return static_cast<int>(engine().FindObjectsOfType<TimedExplosive>().size()); }

    Ref<TimedExplosive> prefab;
    Ref<ExplosiveLauncher> launcher;
    Ref<GameObject> player;
};

TEST_F(ExplosiveLauncherTest, HoldsTheExplosiveThenThrowsItAtThePlayerAndMakesTheNextAfterTheInterval) {
    launcher->StartLaunching();
    const Ref<TimedExplosive> first = launcher->Held();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform()->position(), Vector3::zero());
    TickSeconds(2.0f - kFrame);
    EXPECT_FALSE(first->Ticking());
    EXPECT_TRUE(SoundTestView::PostedOn(launcher->gameObject()).empty());
    // The hold ends in a coroutine step and the throw follows in a later fixed step, so a few
    // frames beyond two seconds are ticked.
    TickSeconds(3 * kFrame);
    EXPECT_TRUE(first->Ticking());
    EXPECT_FLOAT_EQ(first->Duration, 3.0f);
    EXPECT_EQ(SoundTestView::PostedOn(launcher->gameObject()).size(), 1u);
    // The throw has speed 10 at 20 degrees upwards, towards a player straight ahead on z: about
    // 3.42 on y, 9.40 on z and nothing on x.
    const float radians = 20.0f * 3.14159265f / 180.0f;
    Tick(2);  // the velocity change is applied at the next physics step
    const Vector3 velocity = first->Body->velocity();
    EXPECT_NEAR(velocity.x, 0.0f, 1e-3f);
    EXPECT_NEAR(velocity.y, 10.0f * std::sin(radians), 1e-3f);
    EXPECT_NEAR(velocity.z, 10.0f * std::cos(radians), 1e-3f);
    EXPECT_EQ(Made(), 1);
    // The interval has passed and the second explosive exists, while the first is still in its
    // three-second countdown, so both are counted.
    TickSeconds(1.0f);
    EXPECT_EQ(Made(), 2);
    EXPECT_NE(launcher->Held(), first);
}

TEST_F(ExplosiveLauncherTest, APlayerStraightAboveGivesNoVelocity) {
    player->transform()->SetPosition(Vector3(0, 10, 0));
    // Straight above, the player gives no horizontal direction to throw in, and the result is zero
    // instead of a division by zero length.
    EXPECT_EQ(launcher->LaunchVelocity(), Vector3::zero());
}

TEST_F(ExplosiveLauncherTest, LongFramesLaunchInTheFirstFixedStepAfterTheHold) {
    launcher->StartLaunching();
    Tick(6, 0.3f);  // 1.8 s
    EXPECT_FALSE(launcher->Held()->Ticking());
    Tick(1, 0.3f);
    EXPECT_FALSE(launcher->Held()->Ticking());  // the hold ended in this frame's coroutine step
    // Fixed steps run before coroutines in a frame, so a hold that ends at 2.1 s is seen by the
    // fixed steps of the eighth frame.
    Tick(1, 0.3f);
    EXPECT_TRUE(launcher->Held()->Ticking());
}

TEST_F(ExplosiveLauncherTest, AnExplosiveDestroyedDuringItsHoldIsNotLaunchedAndTheLoopGoesOn) {
    launcher->StartLaunching();
    platform::Object::Destroy(launcher->Held()->gameObject());
    // Past the end of the hold, where the launch would have been; no sound shows that it was
    // skipped.
    TickSeconds(2.5f);
    EXPECT_TRUE(SoundTestView::PostedOn(launcher->gameObject()).empty());
    TickSeconds(1.0f);
    // The one counted is the next explosive, made at about three seconds and still in its own
    // hold.
    EXPECT_EQ(Made(), 1);
    EXPECT_FALSE(launcher->Held()->Ticking());
}

TEST_F(ExplosiveLauncherTest, SwitchingOffAndOnWithinAHoldKeepsOneLoop) {
    launcher->Receive(true);
    const Ref<TimedExplosive> first = launcher->Held();
    launcher->Receive(false);
    Tick();
    EXPECT_FALSE(first);  // destroyed by the stop
    launcher->Receive(true);
    // A fresh start makes an explosive at once. None here means that the loop still waiting was
    // taken up again.
    EXPECT_FALSE(launcher->Held());
    TickSeconds(3.5f);
    // A second loop beside the first would have left more than one.
    EXPECT_EQ(Made(), 1);
}

TEST_F(ExplosiveLauncherTest, StoppingDestroysTheExplosiveEvenWhenItIsFlying) {
    launcher->StartLaunching();
    TickSeconds(2.2f);
    // Held still refers to the explosive after it is thrown, which is how stopping can destroy one
    // in flight.
    const Ref<TimedExplosive> flying = launcher->Held();
    ASSERT_TRUE(flying->Ticking());
    launcher->StopLaunching();
    Tick();
    EXPECT_FALSE(flying);
    TickSeconds(2.0f);
    EXPECT_EQ(Made(), 0);
    // The loop is not waiting for another round: it has ended by the time its old waits are over.
    EXPECT_FALSE(launcher->HasLoop());
}

TEST_F(ExplosiveLauncherTest, WithoutAPlayerTheExplosiveStaysHeldAndTheLoopGoesOn) {
    platform::Object::DestroyImmediate(player);
    launcher->StartLaunching();
    TickSeconds(2.2f);
    EXPECT_TRUE(log().Contains(LogType::Error, ExplosiveLauncher::kNoPlayerError));
    EXPECT_FALSE(launcher->Held()->Ticking());
    // The next round begins although the first explosive was never thrown, so both now exist.
    TickSeconds(1.0f);
    EXPECT_EQ(Made(), 2);
}

TEST_F(ExplosiveLauncherTest, ALauncherThatFailedOrWasDeactivatedCanStartAgain) {
    // Instances are made from the prefab, so this one has no body and the throw fails, which ends
    // the loop.
    prefab->Body = nullptr;
    launcher->StartLaunching();
    TickSeconds(2.2f);
    EXPECT_TRUE(log().Contains(LogType::Exception, ""));
    EXPECT_FALSE(launcher->HasLoop());
    prefab->Body = prefab->GetComponent<Rigidbody>();
    launcher->StartLaunching();
    EXPECT_TRUE(launcher->HasLoop());

    // Deactivating an object stops its coroutines, and activating it again does not bring them
    // back. The launcher must notice this, or it would refuse to start.
    launcher->gameObject()->SetActive(false);
    launcher->gameObject()->SetActive(true);
    EXPECT_FALSE(launcher->HasLoop());
    launcher->StartLaunching();
    EXPECT_TRUE(launcher->HasLoop());
    // Each of the three starts made one explosive at once, and neither the failure nor the
    // deactivation removed any.
    EXPECT_EQ(Made(), 3);
}

TEST_F(ExplosiveLauncherTest, ADestroyedLauncherLeavesItsLastExplosiveAlone) {
    launcher->StartLaunching();
    const Ref<TimedExplosive> held = launcher->Held();
    platform::Object::Destroy(launcher->gameObject());
    TickSeconds(3.0f);
    // The explosive outlives its launcher, but with the loop gone nothing throws it, so it never
    // starts ticking.
    EXPECT_TRUE(held);
    EXPECT_FALSE(held->Ticking());
    EXPECT_EQ(Made(), 1);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

}  // namespace
}  // namespace corvane::testing
