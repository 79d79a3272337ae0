/*
 * Checks how a TargetSensor chooses, reports and drops its target. Candidates arrive through
 * trigger events, and each scan sends a ray from the eye toward one, so what the ray meets first
 * decides the target. Some changes take effect within the call, such as an exit or a loss of
 * targetability, while others need a tick, and the tests place their checks accordingly. Listener
 * counts on the targets' and block sources' events show whether the sensor has let go of what it
 * subscribed to.
 */
#include "puzzle/sensors/TargetSensor.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "tests/puzzle/sensors/SensorFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using platform::LogType;
using platform::Ref;
using platform::Vector3;

class TargetSensorTest : public SensorFixture {
protected:
    TargetSensorTest() {
        sensor = MakeSensor();
        candidate = MakeTarget("Candidate", Vector3(0, 0, 6));
    }

    Ref<ISensorTarget> Seen() const { return sensor->Target(); }
    // Converts to the interface reference, so both sides of a comparison have the type that Target
    // returns.
    Ref<ISensorTarget> As(const Ref<TestSensorTarget>& target) const { return target; }

    Ref<TargetSensor> sensor;
    Ref<TestSensorTarget> candidate;
};

TEST_F(TargetSensorTest, ACandidateInSightBecomesTheTargetAndIsReportedEveryFrame) {
    EventRecorder<const Ref<ISensorTarget>&> changed(sensor->TargetChanged);
    Enter(sensor, candidate);
    Tick(3);
    EXPECT_EQ(Seen(), As(candidate));
    // Three frames raise TargetChanged three times, but the target itself is told once, when it is
    // chosen.
    EXPECT_EQ(candidate->targeted, 1);
    EXPECT_EQ(changed.Count(), 3u);
    // The point lies where the ray hits, on the near face of the box: 6 less half its size of 1.
    EXPECT_NEAR(sensor->TargetPoint().z, 5.5f, 1e-4f);
    EXPECT_EQ(sensor->FirstCandidate(), As(candidate));
    EXPECT_EQ(sensor->Range(), 10.0f);
}

TEST_F(TargetSensorTest, TheRayWalksPastOtherLayersAndStopsAtHidingLayersObstaclesAndOtherTargets) {
    struct Case {
        int layer;
        bool wallIsTarget;
        bool seesCandidate;
        float targetPointZ;  // where TargetPoint ends; 0 is where it started
    };
    const Case cases[] = {
        {0, false, true, 5.5f},              // passed through
        {kHidingLayer, false, false, 0.0f},  // hides; the point stays
        {kObstacleLayer, false, false, 2.9f},
        {kHidingLayer, true, false, 0.0f},  // hiding wins over a target
        {0, true, false, 2.9f},             // the object in front becomes the target
    };
    for (const Case& c : cases) {
        // The wall stands between the eye and the candidate at z 6. Its near face at 2.9 is the
        // expected end point in the rows where the wall stops the ray without hiding.
        auto wall = MakeWall(Vector3(0, 0, 3), c.layer);
        Ref<TestSensorTarget> blocker;
        if (c.wallIsTarget) {
            blocker = wall->gameObject()->AddComponent<TestSensorTarget>();
        }
        // A new sensor for each row starts with its target point at the origin, so a z of 0 shows
        // that the point was not moved.
        auto subject = MakeSensor("Subject");
        Enter(subject, candidate);
        Tick();
        EXPECT_EQ(subject->Target() == As(candidate), c.seesCandidate) << c.layer;
        EXPECT_NEAR(subject->TargetPoint().z, c.targetPointZ, 1e-4f) << c.layer;
        if (c.wallIsTarget && c.layer == 0) {
            // The blocker was never passed to Enter: being hit by the ray is enough to become the
            // target.
            EXPECT_EQ(subject->Target(), As(blocker));
        }
        // Immediate, because a wall left standing would block the next row's ray.
        platform::Object::DestroyImmediate(wall->gameObject());
        platform::Object::DestroyImmediate(subject->gameObject());
    }
}

TEST_F(TargetSensorTest, WhileActiveOrBlockedEveryFrameWithACandidateClearsTheTarget) {
    auto object = MakeObject("Blocker");
    auto block = object->AddComponent<TestBlockSource>();
    auto blocked = MakeSensor("Blocked");
    // MakeSensor returns an active sensor, so it is switched off while BlockSource is set and
    // picks up the source's events on becoming active again.
    blocked->gameObject()->SetActive(false);
    blocked->BlockSource = block;
    blocked->gameObject()->SetActive(true);
    Enter(blocked, candidate);
    Tick();
    EXPECT_EQ(blocked->Target(), As(candidate));

    block->started.Raise();
    EXPECT_TRUE(blocked->IsBlocked());
    EXPECT_TRUE(log().Contains(LogType::Log, TargetSensor::kBlockStartedText));
    // The block itself shows at once, but it is the next frame with a candidate that clears the
    // target.
    Tick();
    EXPECT_FALSE(blocked->Target());
    EXPECT_EQ(candidate->untargeted, 1);
    block->ended.Raise();
    EXPECT_FALSE(blocked->IsBlocked());
    Tick();
    EXPECT_EQ(blocked->Target(), As(candidate));

    EventRecorder<> activated(blocked->Activated);
    blocked->Activate();
    EXPECT_EQ(activated.Count(), 1u);
    Tick();
    EXPECT_FALSE(blocked->Target());

    blocked->gameObject()->SetActive(false);
    // Deactivating must remove the sensor's listener from the block source.
    EXPECT_EQ(block->started.Count(), 0u);
}

TEST_F(TargetSensorTest, CandidatesFollowTriggerEventsAndTargetabilityChanges) {
    // Set directly, so no event is raised and Enter meets a target that refuses. It is not listed,
    // but the sensor listens to it, so the later change adds it without another Enter.
    candidate->targetable = false;
    Enter(sensor, candidate);
    Tick();
    EXPECT_TRUE(sensor->Candidates().empty());
    candidate->SetTargetable(true);
    Tick();
    EXPECT_EQ(Seen(), As(candidate));
    candidate->SetTargetable(false);
    // No tick comes between: losing targetability clears the target within the event.
    EXPECT_FALSE(Seen());
    EXPECT_TRUE(sensor->Candidates().empty());

    candidate->SetTargetable(true);
    Tick();
    Exit(sensor, candidate);
    EXPECT_FALSE(Seen());
    // Leaving the trigger also ends the subscription to the target's changes.
    EXPECT_EQ(candidate->TargetabilityChanged().Count(), 0u);

    sensor->SetEnabled(false);
    Enter(sensor, candidate);
    EXPECT_TRUE(sensor->Candidates().empty());
    EXPECT_EQ(candidate->TargetabilityChanged().Count(), 0u);
}

TEST_F(TargetSensorTest, ACandidateAtTheEyeGivesNoDirectionAndNoTarget) {
    // The aim point coincides with the eye, so the ray would have no direction.
    auto atEye = MakeTarget("AtEye", Vector3(0, 0, 0));
    Enter(sensor, atEye);
    Tick();
    EXPECT_FALSE(Seen());
}

TEST_F(TargetSensorTest, ADestroyedCandidateIsDroppedAndTheTargetCleared) {
    Enter(sensor, candidate);
    Tick();
    platform::Object::Destroy(candidate->gameObject());
    Tick(2);
    EXPECT_TRUE(sensor->Candidates().empty());
    EXPECT_FALSE(Seen());
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));

    // The next live candidate takes its place.
    auto other = MakeTarget("Other", Vector3(0, 0, -6));
    auto gone = MakeTarget("Gone", Vector3(6, 0, 0));
    Enter(sensor, gone);
    // The candidate that entered first is destroyed before the scan, so its dead entry comes ahead
    // of the live one. A single tick must get past it and choose the other.
    Enter(sensor, other);
    platform::Object::DestroyImmediate(gone->gameObject());
    Tick();
    EXPECT_EQ(Seen(), As(other));
}

TEST_F(TargetSensorTest, ASensorDisabledOrDestroyedMidScanLetsGoOfItsTargetAndItsCandidates) {
    Enter(sensor, candidate);
    Tick();
    sensor->SetEnabled(false);
    EXPECT_EQ(candidate->untargeted, 1);
    sensor->SetEnabled(true);
    Tick();
    // Enter is not called again after enabling; the candidate still lies inside the trigger's
    // radius and has to be targeted a second time within one tick.
    EXPECT_EQ(candidate->targeted, 2);

    platform::Object::Destroy(sensor->gameObject());
    Tick();
    EXPECT_EQ(candidate->untargeted, 2);
    EXPECT_EQ(candidate->TargetabilityChanged().Count(), 0u);
    // Raises the change event after the sensor is gone, which would reach a listener left behind.
    candidate->SetTargetable(false);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(TargetSensorTest, ACopyStartsWithoutCandidatesOrTarget) {
    Enter(sensor, candidate);
    Tick();
    auto copy = platform::Instantiate(sensor);
    // Checked before any tick, so the copy has had no scan of its own: settings such as RayMask
    // carry over, the running state does not.
    EXPECT_TRUE(copy->Candidates().empty());
    EXPECT_FALSE(copy->Target());
    EXPECT_EQ(copy->RayMask, sensor->RayMask);
}

}  // namespace
}  // namespace corvane::testing
