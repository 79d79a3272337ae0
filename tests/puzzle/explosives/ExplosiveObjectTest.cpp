/*
 * Checks an explosion from its start to the moment the explosive leaves play. StartExplosion
 * raises Detonating, or waits for a running exchange to end first, and after a fuse of 0.3 s the
 * blast gathers colliders in reach and sends a ray towards each. Receivers that are hit count
 * their blasts, Exploded is raised, the blast collider is switched off and the object is
 * deactivated 0.1 s later. Tests start the explosion, tick past the fuse and read these results.
 */
#include "puzzle/explosives/ExplosiveObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::LogType;
using platform::Ref;
using platform::Time;
using platform::Vector3;

class ExplosiveObjectTest : public ExplosiveFixture {
protected:
    ExplosiveObjectTest() { explosive = MakeExplosive("Explosive", Vector3(0, 0, 0)); }

    // Ticks frames of `frame` seconds until Exploded is raised; the seconds it took.
    float TimeToBlast(float frame) {
        // Recording begins with this call, so it has to come before the blast.
        EventRecorder<> exploded(explosive->Exploded);
        const float start = Time::time();
        // The limit of 200 frames ends the wait when no blast comes, and the check after the loop
        // reports it.
        for (int i = 0; i < 200 && exploded.Count() == 0; ++i) {
            Tick(1, frame);
        }
        EXPECT_EQ(exploded.Count(), 1u);
        return Time::time() - start;
    }

    Ref<ExplosiveObject> explosive;
};

TEST_F(ExplosiveObjectTest, DetonatesAtOnceBlastsAfterTheFuseAndLeavesPlayATenthOfASecondLater) {
    auto receiver = MakeReceiver("Crate", Vector3(3, 0, 0));
    Tick();
    EventRecorder<> detonating(explosive->Detonating);

    explosive->StartExplosion();
    EXPECT_EQ(detonating.Count(), 1u);
    const float fuse = TimeToBlast(kFrame);

    EXPECT_GE(fuse, 0.3f);
    EXPECT_LT(fuse, 0.3f + kFrame);
    EXPECT_EQ(receiver->blasts, 1);
    EXPECT_FALSE(explosive->bodyCollider->enabled());
    EXPECT_TRUE(explosive->gameObject()->activeSelf());
    // One frame short of the delay the explosive is still active; two frames more pass the delay
    // and it is gone.
    TickSeconds(0.1f - kFrame);
    EXPECT_TRUE(explosive->gameObject()->activeSelf());
    TickSeconds(2 * kFrame);
    EXPECT_FALSE(explosive->gameObject()->activeSelf());
    EXPECT_EQ(detonating.Count(), 1u);
}

TEST_F(ExplosiveObjectTest, LongFramesBlastInTheFirstFramePastTheFuse) {
    MakeReceiver("Crate", Vector3(3, 0, 0));
    Tick();
    explosive->StartExplosion();

    // At 0.25 s the fuse still has 0.05 s to run, so the blast falls in the second frame, at 0.5
    // s. The next frame covers the 0.1 s before it leaves.
    EXPECT_FLOAT_EQ(TimeToBlast(0.25f), 0.5f);
    Tick(1, 0.25f);
    EXPECT_FALSE(explosive->gameObject()->activeSelf());
}

TEST_F(ExplosiveObjectTest, OnlyReceiversWhoseOwnColliderTheRayHitsFirstAreTold) {
    auto open = MakeReceiver("Open", Vector3(3, 0, 0));
    auto covered = MakeReceiver("Covered", Vector3(0, 0, 3));
    // Stands between the centre and the covered receiver, so the ray meets the wall first. The
    // open receiver lies along x, clear of it.
    MakeWall(Vector3(0, 0, 1.5f), Vector3(4, 4, 0.2f));
    auto twoColliders = MakeReceiver("Two", Vector3(-3, 0, 0));
    // Each gathered collider gets its own ray, so this receiver is told twice by one explosion.
    twoColliders->gameObject()->AddComponent<BoxCollider>()->SetCenter(Vector3(0, 0, 1.2f));
    auto unseen = MakeReceiver("Unseen", Vector3(0, 0, -3), 5);
    // Layer 5 is now gathered but still missing from the sight mask, so the ray passes through
    // that receiver without a hit.
    explosive->OverlapMask = 1 | (1 << 5);
    Tick();
    EventRecorder<> exploded(explosive->Exploded);

    explosive->StartExplosion();
    TickSeconds(0.35f);

    EXPECT_EQ(open->blasts, 1);
    EXPECT_EQ(covered->blasts, 0);
    EXPECT_EQ(twoColliders->blasts, 2);
    EXPECT_EQ(unseen->blasts, 0);
    EXPECT_EQ(exploded.Count(), 1u);
}

TEST_F(ExplosiveObjectTest, AReceiverWhoseColliderHoldsTheCentreIsNotTold) {
    // The two boxes overlap, and physics would push a free body out of the larger one before the
    // blast.
    explosive->body->SetIsKinematic(true);
    auto around = MakeReceiver("Around", Vector3(0, 0, 0));
    around->GetComponent<BoxCollider>()->SetSize(Vector3(3, 3, 3));
    Tick();
    explosive->StartExplosion();
    TickSeconds(0.35f);
    // The ray starts inside this collider, and a raycast does not report a collider that it starts
    // in.
    EXPECT_EQ(around->blasts, 0);
}

TEST_F(ExplosiveObjectTest, ExplodedIsRaisedWhenNoReceiverIsInReach) {
    Tick();
    EventRecorder<> exploded(explosive->Exploded);
    explosive->StartExplosion();
    TickSeconds(0.5f);
    EXPECT_EQ(exploded.Count(), 1u);
}

TEST_F(ExplosiveObjectTest, OnlyTheThirtyTwoGatheredCollidersAreConsidered) {
    std::vector<Ref<RecordingBlastReceiver>> receivers;
    for (int i = 0; i < 40; ++i) {
        // Forty steps of 0.157 make about one full circle. At radius 3 neighbours are some 0.47
        // apart, wider than the 0.2 boxes, so none hides another.
        const float angle = 0.157f * static_cast<float>(i);
        receivers.push_back(MakeReceiver("Ring", Vector3(3.0f * std::cos(angle), 0, 3.0f * std::sin(angle))));
        receivers.back()->GetComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
    }
    Tick();
    explosive->StartExplosion();
    TickSeconds(0.35f);

    int told = 0;
    for (const auto& receiver : receivers) {
        told += receiver->blasts;
    }
    int gathered = 0;
    // Counts the receivers that got a place in the buffer, skipping empty slots and colliders
    // without one. Which receivers get in is left open, so the test compares totals and not single
    // receivers.
    for (const auto& collider : explosive->OverlapBuffer()) {
        gathered += collider && collider->GetComponent<RecordingBlastReceiver>() ? 1 : 0;
    }
    EXPECT_LE(told, 32);
    EXPECT_EQ(told, gathered);
}

TEST_F(ExplosiveObjectTest, AnExplosionStartedDuringAnExchangeWaitsForItsEndAndBlastsWhereTheExchangeLeftIt) {
    auto nearStart = MakeReceiver("NearStart", Vector3(3, 0, 0));
    auto nearEnd = MakeReceiver("NearEnd", Vector3(20, 0, 0));
    Tick();
    EventRecorder<> detonating(explosive->Detonating);
    explosive->SetIsExchanging(true);

    explosive->StartExplosion();
    Tick(10);
    EXPECT_EQ(detonating.Count(), 0u);
    // Moves the centre while the explosion waits. With a radius of 5 the receiver at 3 is now 14
    // away and out of reach, and the one at 20 is 3 away.
    explosive->SetPosition(Vector3(17, 0, 0));
    explosive->SetIsExchanging(false);
    Tick();
    EXPECT_EQ(detonating.Count(), 1u);
    // An exchange that starts during the fuse no longer holds the blast.
    explosive->SetIsExchanging(true);
    TickSeconds(0.35f);

    EXPECT_EQ(nearStart->blasts, 0);
    EXPECT_EQ(nearEnd->blasts, 1);
}

TEST_F(ExplosiveObjectTest, WithoutABlastColliderTheExplosionFailsAfterExplodedAndTheExplosiveStays) {
    explosive->BlastCollider = nullptr;
    Tick();
    EventRecorder<> exploded(explosive->Exploded);
    explosive->StartExplosion();
    TickSeconds(1.0f);

    EXPECT_EQ(exploded.Count(), 1u);
    EXPECT_TRUE(log().Contains(LogType::Exception, "blast collider"));
    // The exception ends the explosion before its last step, so the object is never deactivated.
    // Exploded came earlier and was still raised.
    EXPECT_TRUE(explosive->gameObject()->activeSelf());
    // Called directly, the same failure reaches the caller instead of the log.
    EXPECT_THROW(explosive->DisableCollider(), platform::NullReferenceError);
}

TEST_F(ExplosiveObjectTest, AnExplosiveDestroyedDuringItsFuseNeverBlasts) {
    auto receiver = MakeReceiver("Crate", Vector3(3, 0, 0));
    Tick();
    explosive->StartExplosion();
    // The fuse runs as the explosive's own coroutine, so it ends together with the object.
    platform::Object::Destroy(explosive->gameObject());
    TickSeconds(1.0f);
    EXPECT_EQ(receiver->blasts, 0);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(ExplosiveObjectTest, WithTheTimeScaleAtZeroTheFuseNeverEnds) {
    auto receiver = MakeReceiver("Crate", Vector3(3, 0, 0));
    Tick();
    explosive->StartExplosion();
    // The fuse counts scaled time, so it stands still from here however many frames pass.
    Time::SetTimeScale(0.0f);
    TickSeconds(1.0f);
    EXPECT_EQ(receiver->blasts, 0);
    EXPECT_TRUE(explosive->gameObject()->activeSelf());
}

}  // namespace
}  // namespace corvane::testing
