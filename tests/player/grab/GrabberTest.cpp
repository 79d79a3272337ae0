/*
 * Runs a Grabber inside a simulated player and checks when it takes a prop, how the prop follows
 * the view and on what occasions it is let go. Tests steer by writing pitch and yaw to the camera
 * look, press the use key and advance physics in fixed steps, then compare the prop's body with
 * the expected hold point and rotation. Aiming has to come before the step in which use is
 * pressed, because the grab ray follows the camera. Several tests make the prop kinematic, which
 * pins it so that the distance to the hold point can grow.
 */
#include "player/grab/Grabber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/ScriptableObject.h"
#include "platform/input/InputDriver.h"
#include "platform/math/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/sound/SoundBank.h"
#include "player/bodies/LockableBody.h"
#include "tests/player/support/PlayerFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// Radians to degrees, 180 / pi.
constexpr float kDegrees = 57.2957795f;

// The player on the floor with a grabber holding from its camera target, and a one-metre crate on the floor
// two metres ahead, in view at a pitch that aims at its centre.
class GrabberTest : public testing::PlayerFixture {
protected:
    GrabberTest() {
        SoundBank::RegisterEvent("Play_Impact", 100);
        grabber = player->AddComponent<Grabber>();
        grabber->holdOrigin = mover->cameraTarget;
        // A mask of -1 has its bits all set, so the layer filter excludes nothing.
        grabber->layerMask = ScriptableObject::CreateInstance<LayerMaskAsset>("Grab", LayerMask(-1));
        grabber->SetCameraLook(look);
        crate = MakeCrate("Crate", Vector3(0, 0.5f, 2));
        AimAtCrate();
        Step();
    }

    Ref<LockableBody> MakeCrate(const std::string& name, const Vector3& position) {
        auto object = MakeObject(name);
        // Assembled while inactive, so that the body wakes up with its layer target and impact
        // sounds already assigned.
        object->SetActive(false);
        object->transform()->SetPosition(position);
        object->AddComponent<Rigidbody>();
        object->AddComponent<BoxCollider>();
        auto body = object->AddComponent<LockableBody>();
        body->layerTarget = object;
        body->impactEvent = SoundEvent("Play_Impact");
        body->impactRtpc = SoundRtpc("Impact_Speed");
        object->SetActive(true);
        return body;
    }

    void AimAtCrate() {
        const Vector3 eye = mover->cameraTarget->position();
        const Vector3 to = crate->transform()->position() - eye;
        // Positive pitch looks down, hence the minus sign. With the eye 1.1 above the crate's
        // centre and 2 away on the ground, to.y is -1.1 and the pitch becomes about 28.8 degrees.
        // The yaw is measured from +z towards +x, so a crate straight ahead gives 0.
        look->pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kDegrees;
        look->yaw = std::atan2(to.x, to.z) * kDegrees;
    }

    // Presses use for one step and lets go of it in the next.
    void Use() {
        InputDriver::Press(Key("e"));
        Step();
        // The key is released for a step of its own, so that the next call counts as a new press
        // and not as one long hold.
        InputDriver::Release(Key("e"));
        Step();
    }

    Vector3 HoldPoint(float pitch, float yaw) const {
        // The point 2.5 metres along the view from the camera target. The pitch is not limited
        // here, so pass one that lies inside the grabber's own limits.
        return mover->cameraTarget->position() + Quaternion::Euler(pitch, yaw, 0) * Vector3::forward() * 2.5f;
    }

    Ref<Grabber> grabber;
    Ref<LockableBody> crate;
};

TEST_F(GrabberTest, UseTakesTheCrateInFrontOfTheViewAndUseAgainPutsItDown) {
    std::vector<std::string> events;
    grabber->Grabbed.Add(static_cast<const void*>(this), [&] { events.push_back("grabbed"); });
    grabber->Released.Add(static_cast<const void*>(this), [&] { events.push_back("released"); });
    crate->Locked.Add(static_cast<const void*>(this), [&](LockableBody&) {
        // The suffix records whether the grabber was already listening for the prop's request to
        // leave. The list expected below therefore fixes two rules: subscribe before locking, and
        // unsubscribe after unlocking.
        events.push_back(std::string("locked") + (crate->Triggered().HasHandlers() ? " watched" : ""));
    });
    crate->Unlocked.Add(static_cast<const void*>(this), [&](LockableBody&) {
        events.push_back(std::string("unlocked") + (crate->Triggered().HasHandlers() ? " watched" : ""));
    });

    Use();
    EXPECT_TRUE(grabber->IsHolding());
    EXPECT_TRUE(crate->IsLocked());
    look->pitch = 0.0f;
    // Gives the crate time to travel to its new hold point before its position is compared.
    Step(30);
    EXPECT_LT(Vector3::Distance(crate->transform()->position(), HoldPoint(0, 0)), 0.05f);

    look->pitch = -80.0f;  // aimed at the sky: a second use releases whatever is aimed at
    Use();

    EXPECT_FALSE(grabber->IsHolding());
    EXPECT_FALSE(crate->IsLocked());
    EXPECT_EQ(grabber->heldForward(), Vector3::forward());
    EXPECT_EQ(events, (std::vector<std::string>{"locked watched", "grabbed", "unlocked", "released"}));
}

TEST_F(GrabberTest, NothingIsTakenOutOfReachWhileGrabLockedOrFromUnderThePlayersFeet) {
    crate->transform()->SetPosition(Vector3(0, 0.5f, 3.5f));
    AimAtCrate();
    Use();
    EXPECT_FALSE(grabber->IsHolding());

    crate->transform()->SetPosition(Vector3(0, 0.5f, 2));
    AimAtCrate();
    // The grabber serves as the key of this lock, and RemoveLock needs the same key to lift it.
    crate->SetLock(grabber, LockState::None());
    Use();
    EXPECT_FALSE(grabber->IsHolding());
    crate->RemoveLock(grabber);

    // Standing on the crate and looking straight down at it.
    crate->physicsBody->SetIsKinematic(true);
    character->SetPosition(Vector3(0, 2.0f, 2), true);
    Step(5);
    ASSERT_EQ(character->groundRigidbody(), crate->physicsBody);
    look->pitch = 90.0f;
    // The rig turns in the late update: the next use's grab ray looks down at the crate.
    Step();
    RaycastHit hit;
    // Makes sure that the ray really meets the crate within reach. A ray that missed would also
    // leave the grabber empty and let the last check pass for the wrong reason.
    ASSERT_TRUE(Physics::Raycast(look->GetRay(), hit, grabber->maxDistance));
    ASSERT_EQ(hit.collider()->gameObject(), crate->gameObject()) << "the use reaches the under-the-feet check";
    Use();
    EXPECT_FALSE(grabber->IsHolding());
}

TEST_F(GrabberTest, TheHoldPointFollowsThePitchOnlyWithinItsLimits) {
    Use();
    ASSERT_TRUE(grabber->IsHolding());
    // Held from high above the floor, so every hold point lies in free air.
    auto high = MakeObject("High Origin");
    high->transform()->SetPosition(Vector3(0, 10, 0));
    grabber->holdOrigin = high->transform();
    struct Case {
        float pitch;
        float heldAt;
    };
    // The pitch is limited to the range from -70 to 50: -90 is held at -70, 90 at 50, and 20 lies
    // inside and is used as it is.
    for (const Case& c : {Case{-90.0f, -70.0f}, Case{90.0f, 50.0f}, Case{20.0f, 20.0f}}) {
        SCOPED_TRACE(c.pitch);
        look->pitch = c.pitch;
        Step(60);
        const Vector3 expected = Vector3(0, 10, 0) + Quaternion::Euler(c.heldAt, 0, 0) * Vector3::forward() * 2.5f;
        EXPECT_LT(Vector3::Distance(crate->transform()->position(), expected), 0.05f);
    }
    EXPECT_TRUE(grabber->IsHolding());
}

TEST_F(GrabberTest, ThePropTurnsToTheNearestAxisAndThenWithTheYawOnly) {
    // Turned by 30 degrees, the crate's forward is about (0.5, 0, 0.87). The z part is the
    // largest, so the held forward snaps to +z and the crate straightens out.
    crate->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Use();
    EXPECT_EQ(grabber->heldForward(), Vector3::forward());
    EXPECT_EQ(grabber->heldUp(), Vector3::up());
    Step();
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::identity()), 1.0f);

    look->yaw = 90.0f;
    // The pitch changes together with the yaw, but the expected rotation contains the yaw alone: a
    // held prop stays upright when the player looks up.
    look->pitch = -30.0f;
    Step(3);
    EXPECT_LT(Quaternion::Angle(crate->transform()->rotation(), Quaternion::Euler(0, 90, 0)), 1.0f);
}

TEST_F(GrabberTest, AHeldPropThatMustTurnMoreThanHalfWayTurnsTheShortWayWithoutJitter) {
    Use();
    ASSERT_TRUE(grabber->IsHolding());
    look->pitch = 0.0f;
    // Across the back, where the yaw wraps, one way round is longer than half a turn.
    struct Case {
        float from;
        float to;
    };
    // From -170 to 170 the plain difference is 340 degrees but the short way is 20; from -100 to
    // 100 it is 200 against 160. The case from 0 to 179 comes close to half a turn without
    // wrapping.
    for (const Case& c : {Case{-170.0f, 170.0f}, Case{170.0f, -170.0f}, Case{0.0f, 179.0f}, Case{-100.0f, 100.0f}}) {
        SCOPED_TRACE(c.to);
        look->yaw = c.from;
        Step(20);
        const Quaternion start = crate->physicsBody->rotation();
        look->yaw = c.to;
        const Quaternion target = Quaternion::Euler(0, look->yaw, 0);
        Step();
        // Angular velocity is in radians per second; times the step length and Rad2Deg it gives
        // the degrees turned in one step. That has to match the whole remaining angle, so the turn
        // is meant to finish within a single step.
        const float turned = crate->physicsBody->angularVelocity().magnitude() * kStep * Mathf::Rad2Deg;
        EXPECT_NEAR(turned, Quaternion::Angle(start, target), 1.0f) << "the short way, at most half a turn";
        float left = Quaternion::Angle(crate->physicsBody->rotation(), target);
        for (int i = 0; i < 5; ++i) {
            Step();
            const float now = Quaternion::Angle(crate->physicsBody->rotation(), target);
            // The error may grow by no more than half a degree from one step to the next, which
            // leaves room for solver noise but not for an overshoot.
            EXPECT_LE(now, left + 0.5f) << "no swing back";
            left = now;
        }
        EXPECT_LT(left, 1.0f);
    }
}

TEST_F(GrabberTest, APropStuckFarBehindTheHoldPointDropsAfterTheDelay) {
    // The same delay is measured with one physics step per frame and with five, since it must
    // depend on elapsed time and not on the number of frames.
    for (const float frame : {kStep, 5 * kStep}) {
        SCOPED_TRACE(frame);
        // The previous pass left the crate pinned and the view turned round, so both are reset
        // before it is grabbed again.
        crate->physicsBody->SetIsKinematic(false);
        crate->transform()->SetPosition(Vector3(0, 0.5f, 2));
        look->yaw = 0.0f;
        AimAtCrate();
        Step();
        Use();
        ASSERT_TRUE(grabber->IsHolding());
        crate->physicsBody->SetIsKinematic(true);  // pinned: velocity no longer moves it
        look->yaw = 180.0f;

        // Rounds because the quotient may land just below 5, which a plain cast would cut to 4.
        // The lag then lasts 15 / 1 = 15 short frames or 15 / 5 = 3 long ones, 15 steps either
        // way.
        const int stepsPerFrame = static_cast<int>(std::lround(frame / kStep));
        Tick(15 / stepsPerFrame, frame);  // 0.3 s of lag
        EXPECT_TRUE(grabber->IsHolding());
        EXPECT_TRUE(grabber->dropTimerRunning());
        Tick(frame == kStep ? 2 : 1, frame);  // a step or two later
        EXPECT_FALSE(grabber->IsHolding());
        EXPECT_FALSE(crate->IsLocked());
    }
}

TEST_F(GrabberTest, ComingBackWithinReachStopsTheLagTimerAndTheNextLagStartsAFullDelay) {
    Use();
    look->pitch = 0.0f;
    Step(20);
    crate->physicsBody->SetIsKinematic(true);
    look->yaw = 180.0f;
    // Ten steps are 0.2 s, long enough for the timer to run and too short for a drop.
    Step(10);
    ASSERT_TRUE(grabber->dropTimerRunning());

    look->yaw = 0.0f;  // the hold point comes back to the pinned prop
    Step();
    EXPECT_FALSE(grabber->dropTimerRunning());

    look->yaw = 180.0f;
    // With the earlier 10 steps this makes 25 steps of lag in total, yet the crate is still held.
    // The timer must have started from zero again; two more steps then exceed the delay.
    Step(15);
    EXPECT_TRUE(grabber->IsHolding());
    Step(2);
    EXPECT_FALSE(grabber->IsHolding());
}

TEST_F(GrabberTest, AHeldPropThatIsDestroyedOrTakenOutOfPlayIsLetGoWithoutBeingTouched) {
    int released = 0;
    grabber->Released.Add(static_cast<const void*>(this), [&released] { ++released; });
    Use();
    crate->gameObject()->SetActive(false);
    Step();
    EXPECT_FALSE(grabber->IsHolding());
    EXPECT_EQ(released, 1);
    EXPECT_TRUE(crate->IsLocked());  // never told: it has left play

    // The first crate is inactive and out of the ray's way, so a new one in the same place is met
    // by the unchanged aim.
    auto second = MakeCrate("Second", Vector3(0, 0.5f, 2));
    Use();
    ASSERT_TRUE(grabber->IsHolding());
    Destroy(second->gameObject());
    Step(2);
    EXPECT_FALSE(grabber->IsHolding());
    EXPECT_EQ(released, 2);
    EXPECT_EQ(grabber->heldForward(), Vector3::forward());

    auto third = MakeCrate("Third", Vector3(0, 0.5f, 2));
    Use();
    ASSERT_TRUE(grabber->IsHolding());
    // Here just the physics body goes while the object and its grabbable component live on; the
    // grabber has to notice this loss as well.
    Destroy(third->physicsBody);
    Step(2);
    EXPECT_FALSE(grabber->IsHolding());
    EXPECT_EQ(released, 3);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(GrabberTest, APropThatAsksToLeaveIsDroppedAndTheHandlerGoesWithIt) {
    Use();
    crate->ForceRelease();
    // No step lies between the request and this check, so the drop happens inside ForceRelease.
    EXPECT_FALSE(grabber->IsHolding());
    EXPECT_FALSE(crate->Triggered().HasHandlers());
    EXPECT_THROW(grabber->Grab(Ref<IGrabbable>()), ArgumentNullError);
}

TEST_F(GrabberTest, AGrabberDestroyedWhileHoldingLeavesNoHandlerOnTheProp) {
    Use();
    ASSERT_TRUE(grabber->IsHolding());
    ASSERT_TRUE(crate->Triggered().HasHandlers());
    // The grabber has to unsubscribe while it is being destroyed. A handler left behind would be
    // called on a dead object by the ForceRelease below.
    DestroyImmediate(grabber);
    EXPECT_FALSE(crate->Triggered().HasHandlers());
    EXPECT_NO_THROW(crate->ForceRelease());
}

TEST_F(GrabberTest, SnapToAxisKeepsTheLargestSignedComponentAndGivesTiesToZ) {
    struct Case {
        Vector3 v;
        Vector3 snapped;
    };
    // In the first case x and y tie at 1 and the result is +z, even though z is 0 there. The zero
    // vector also gives +z, so the result is a unit axis even without a usable direction.
    for (const Case& c :
         {Case{Vector3(1, 1, 0), Vector3(0, 0, 1)}, Case{Vector3(-2, 1, 0), Vector3(-1, 0, 0)},
          Case{Vector3(0, -3, 1), Vector3(0, -1, 0)}, Case{Vector3(0.2f, 0.1f, -0.5f), Vector3(0, 0, -1)},
          Case{Vector3::zero(), Vector3(0, 0, 1)}}) {
        EXPECT_EQ(Grabber::SnapToAxis(c.v), c.snapped);
    }
}

}  // namespace
}  // namespace corvane
