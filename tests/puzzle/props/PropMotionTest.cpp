/*
 * Runs four small motion components against real transforms and compares the resulting poses with
 * values worked out by hand. Most cases build a little hierarchy, set the component's public
 * fields, advance frames with Tick and then compare within a tolerance. Where an error is expected
 * from an update or a message handler, the method is called directly so that the exception reaches
 * the test, while a failure during start is looked up in the log. The anchor tests share a fixture
 * because they need a camera that is found through MainCameraHolder.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/ParentConstraint.h"
#include "player/camera/MainCameraHolder.h"
#include "puzzle/props/LookAtTarget.h"
#include "puzzle/props/ParentConstraintFollower.h"
#include "puzzle/props/ParentOffsetAnchor.h"
#include "puzzle/props/RotatingDial.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

constexpr float kTolerance = 1e-4f;

constexpr float kAngleToleranceDegrees = 0.05f;

class PropMotionTest : public EngineFixture {};

TEST_F(PropMotionTest, LookAtTargetKeepsItsLocalAngleWithinRangeWhateverTheTargetDoes) {
    auto parent = MakeObject("Base");
    auto prop = MakeObject("Prop", parent)->AddComponent<LookAtTarget>();
    // The lower limit is above zero, so even a target straight ahead must leave the prop turned by
    // at least 10 degrees.
    prop->minAngle = 10.0f;
    prop->maxAngle = 40.0f;
    prop->turnSpeed = 30.0f;
    auto player = MakeObject("Player");
    LevelStarted message;
    message.Player = player;
    prop->OnLevelStarted(message);
    EXPECT_EQ(prop->lookTarget, player->transform());

    // The first spot asks for 0 degrees and must be held at 10; the ones to the side and behind
    // ask for 90 and 180 and must be held at 40. The last is almost straight ahead again, so the
    // prop has to come back without passing below the minimum.
    const Vector3 spots[] = {{0, 0, 5}, {5, 0, 0}, {0, 0, -5}, {-3, 4, 1}, {0.1f, 0, 5}};
    for (const Vector3& spot : spots) {
        player->transform()->SetPosition(spot);
        // The range is checked from the first frame on. At 30 degrees a second one frame of 1/64 s
        // turns less than half a degree, so the minimum has to be applied at once and not reached
        // by turning.
        for (int frame = 0; frame < 20; ++frame) {
            Tick();
            float angle = 0.0f;
            Vector3 axis;
            // The local rotation is measured, so the angle is the turn away from the parent
            // whatever the axis.
            prop->transform()->localRotation().ToAngleAxis(angle, axis);
            ASSERT_GE(angle, 10.0f - 0.01f);
            ASSERT_LE(angle, 40.0f + 0.01f);
        }
    }
}

TEST_F(PropMotionTest, LookAtTargetWithoutTargetTurnsTowardItsParentsForward) {
    auto parent = MakeObject("Base");
    parent->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    auto prop = MakeObject("Prop", parent)->AddComponent<LookAtTarget>();
    // World yaw 60 under a parent at 30 leaves 30 degrees to turn back, which takes the 3 s ticked
    // below at 10 degrees a second. The maximum of 90 keeps the starting pose inside the range.
    prop->transform()->SetRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
    prop->maxAngle = 90.0f;
    prop->turnSpeed = 10.0f;

    TickSeconds(3.0f);
    ExpectNear(prop->transform()->forward(), parent->transform()->forward(), kTolerance);
}

TEST_F(PropMotionTest, LookAtTargetRefusesAMissingParentOrPlayer) {
    auto prop = MakeComponent<LookAtTarget>("Orphan");
    EXPECT_THROW(prop->Update(), NullReferenceError);
    EXPECT_THROW(prop->OnLevelStarted(LevelStarted{}), NullReferenceError);
}

TEST_F(PropMotionTest, RotatingDialPosesBothPairs) {
    auto dial = MakeComponent<RotatingDial>("Dial");
    auto child = [&](const char* name) { return MakeObject(name, dial->gameObject())->transform(); };
    dial->armA = child("ArmA");
    dial->mirroredArmA = child("MirroredA");
    dial->armB = child("ArmB");
    dial->mirroredArmB = child("MirroredB");
    dial->spinAxisB = MakeObject("AxisB")->transform();
    // With this yaw the axis object's forward is world right, which is why the expected spin below
    // turns about Vector3::right().
    dial->spinAxisB->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    dial->openAngleA = 30.0f;
    dial->openAngleB = 20.0f;
    dial->spinB = 45.0f;

    dial->Update();
    ExpectSameRotation(dial->armA->localRotation(), Quaternion::Euler(30.0f, 0.0f, 0.0f), kAngleToleranceDegrees);
    // A mirrored arm takes the opposite opening angle and a half turn about z.
    ExpectSameRotation(dial->mirroredArmA->localRotation(), Quaternion::Euler(-30.0f, 0.0f, 180.0f),
                       kAngleToleranceDegrees);
    // The spin is applied in world space after the opening angle. Both turn about x for armB, so
    // 45 and 20 degrees add up to 65.
    const Quaternion spin = Quaternion::AngleAxis(45.0f, Vector3::right());
    ExpectSameRotation(dial->armB->rotation(), spin * Quaternion::Euler(20.0f, 0.0f, 0.0f), kAngleToleranceDegrees);
    ExpectSameRotation(dial->mirroredArmB->rotation(), spin * Quaternion::Euler(-20.0f, 0.0f, 180.0f),
                       kAngleToleranceDegrees);

    // An unassigned part stops the update at its step; the pair before it is posed.
    dial->openAngleA = 10.0f;
    dial->armB = Ref<Transform>();
    EXPECT_THROW(dial->Update(), NullReferenceError);
    ExpectSameRotation(dial->armA->localRotation(), Quaternion::Euler(10.0f, 0.0f, 0.0f), kAngleToleranceDegrees);
}

TEST_F(PropMotionTest, FollowerLeavesItsParentKeepsFollowingAndGoesWithIt) {
    auto parent = MakeObject("Parent");
    parent->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    auto object = MakeObject("Follower", parent);
    // Inactive until the constraint is assigned, since the follower needs it when it starts, as
    // the next test shows.
    object->SetActive(false);
    object->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    auto follower = object->AddComponent<ParentConstraintFollower>();
    follower->constraint = object->AddComponent<ParentConstraint>();
    object->SetActive(true);
    Tick();

    EXPECT_FALSE(object->transform()->parent());
    EXPECT_TRUE(follower->constraint->constraintActive());
    ASSERT_EQ(follower->constraint->sourceCount(), 1);
    EXPECT_EQ(follower->constraint->GetSource(0).sourceTransform, parent->transform());
    parent->transform()->SetPosition({3.0f, 0.0f, 0.0f});
    Tick();
    // The local offset of 2 upward is not kept: the follower ends on the parent's own position.
    ExpectNear(object->transform()->position(), {3.0f, 0.0f, 0.0f}, kTolerance);

    Destroy(parent);
    // The parent goes with the first tick; the second gives the follower a frame in which to
    // notice it and leave too.
    Tick(2);
    EXPECT_FALSE(object);
}

TEST_F(PropMotionTest, FollowerWithoutConstraintFailsAtStart) {
    auto parent = MakeObject("Parent");
    auto follower = MakeObject("Follower", parent)->AddComponent<ParentConstraintFollower>();
    Tick();
    // An exception thrown at start does not come out of Tick, so it is looked for in the log.
    EXPECT_TRUE(log().Contains(LogType::Exception, "constraint"));
    // It never learnt whom to follow, so it leaves as if its parent had gone.
    Tick();
    EXPECT_FALSE(follower);
    EXPECT_TRUE(parent);
}

class ParentOffsetAnchorTest : public EngineFixture {
protected:
    ParentOffsetAnchorTest() {
        auto camera = MakeComponent<Camera>("Main Camera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        // The anchor gets its camera through this holder; once the holder is destroyed, as in the
        // last test, its LateUpdate throws.
        MakeComponent<MainCameraHolder>("Holder")->camera = camera;
        parent = MakeObject("Parent");
        anchor = MakeObject("Anchor", parent)->AddComponent<ParentOffsetAnchor>();
        anchor->distance = 2.0f;
        anchor->keepOffset = true;
    }

    Ref<GameObject> parent;
    Ref<ParentOffsetAnchor> anchor;
};

TEST_F(ParentOffsetAnchorTest, SitsTowardTheCameraFacingAway) {
    parent->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    Tick();
    // From the parent at z 5 the camera lies toward negative z, so a distance of 2 gives 5 - 2 =
    // 3. Forward keeps pointing along positive z, away from the camera.
    ExpectNear(anchor->transform()->position(), {0.0f, 0.0f, 3.0f}, kTolerance);
    ExpectNear(anchor->transform()->forward(), {0.0f, 0.0f, 1.0f}, kTolerance);
}

TEST_F(ParentOffsetAnchorTest, ParentAtTheCameraPutsItOnTheParent) {
    // Parent and camera coincide, so there is no direction to move along and the distance of 2 has
    // no effect.
    parent->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    Tick();
    ExpectNear(anchor->transform()->position(), {0.0f, 0.0f, -10.0f}, kTolerance);
}

TEST_F(ParentOffsetAnchorTest, OffsetWithoutParentOrAnyCameraIsANullReference) {
    auto orphan = MakeComponent<ParentOffsetAnchor>("Orphan");
    orphan->keepOffset = true;
    EXPECT_THROW(orphan->LateUpdate(), NullReferenceError);

    // The orphan had a camera but no parent; this anchor has a parent but loses the camera, so
    // each throw has a single cause. Immediate destruction is needed because no tick follows.
    DestroyImmediate(MainCameraHolder::Instance()->gameObject());
    EXPECT_THROW(anchor->LateUpdate(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
