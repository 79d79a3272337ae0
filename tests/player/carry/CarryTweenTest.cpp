/*
 * Follows a prop as it rises out of a respawner and is let go, on a timeline that the tests step
 * frame by frame. Starting the carry parents the prop to the carrier as a kinematic body, the rise
 * ends at 1.0 s with the release, and the effect fades until 1.5 s, when the carry ends. The
 * coroutine runs on the respawner, while the motion and the fade belong to the prop, so the tests
 * destroy or stop either side midway. Default frames last 1/64 s, which makes 64 of them exactly
 * one second.
 */
#include "player/carry/CarryTween.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Shader.h"
#include "player/spawning/Respawner.h"
#include "tests/platform/math/MathAssertions.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane {
namespace {

using namespace corvane::platform;

constexpr float kTolerance = 1e-4f;

// A respawner with a moving body at (1, 2, 3), and a one-metre box prop with its pivot at its centre, placed
// there as a fresh copy would be, under a holder object.
class CarryTweenTest : public testing::EngineFixture {
protected:
    CarryTweenTest() {
        auto respawnerObject = MakeObject("Respawner");
        respawnerObject->transform()->SetPosition(Vector3(1, 2, 3));
        respawner = respawnerObject->AddComponent<Respawner>();
        carrierBody = respawnerObject->AddComponent<Rigidbody>();
        carrierBody->SetUseGravity(false);
        // Kinematic at first, so the carrier stays put during the set-up. Tests that need it to
        // move make it dynamic themselves.
        carrierBody->SetIsKinematic(true);
        respawner->carrierBody = carrierBody;

        holder = MakeObject("Holder");
        auto prop = MakeObject("Prop", holder);
        prop->transform()->SetPosition(Vector3(1, 2, 3));
        body = prop->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        collider = prop->AddComponent<BoxCollider>();
        auto renderer = prop->AddComponent<Renderer>();
        // The prop's height is taken from bounds one metre tall, which gives the half-metre sink
        // and the one-metre rise checked below.
        renderer->SetLocalBounds(Bounds(Vector3::zero(), Vector3::one()));
        auto shader = Shader::Create("Carry", {{CarryTween::kFadeProperty, ShaderPropertyType::Float, {}},
                                               {CarryTween::kOriginProperty, ShaderPropertyType::Color, {}}});
        renderer->SetSharedMaterial(Material::Create(shader));
        carry = prop->AddComponent<CarryTween>();
    }

    // The routine is hosted by the respawner, so it stops when that component is destroyed, even
    // though the prop is still there.
    CoroutineHandle StartCarry() { return respawner->StartCoroutine(carry->Carry(respawner)); }
    float Fade() const { return carry->carryMaterial()->GetFloat(CarryTween::FadePropertyId()); }

    Ref<Respawner> respawner;
    Ref<Rigidbody> carrierBody;
    Ref<GameObject> holder;
    Ref<Rigidbody> body;
    Ref<BoxCollider> collider;
    Ref<CarryTween> carry;
};

TEST_F(CarryTweenTest, RisesByItsHeightOutOfTheCarrierThenLeavesWithItsVelocityAndFadesTheEffect) {
    testing::EventRecorder<> started(carry->CarryStarted);
    testing::EventRecorder<> ended(carry->CarryEnded);
    // This spin is there to be lost: the release must not hand it back to the prop.
    body->SetAngularVelocity(Vector3(0, 5, 0));

    const CoroutineHandle routine = StartCarry();

    // Set up at once: a kinematic child of the carrier, sunk by half its height, the effect centred there.
    EXPECT_EQ(body->transform()->parent(), respawner->transform());
    EXPECT_TRUE(body->isKinematic());
    ExpectNear(body->position(), Vector3(1, 1.5f, 3), kTolerance);
    EXPECT_EQ(carry->carryMaterial()->GetColor(CarryTween::OriginPropertyId()), Color(1, 2, 3, 0));
    EXPECT_EQ(Fade(), 1.0f);
    // The set-up happens inside the StartCoroutine call, but the carry counts as started, and
    // raises its event, from the first tick on.
    EXPECT_FALSE(carry->IsCarrying());

    Tick();
    EXPECT_TRUE(carry->IsCarrying());
    EXPECT_EQ(started.Count(), 1u);
    carrierBody->SetIsKinematic(false);
    carrierBody->SetVelocity(Vector3(2, 0, 0));

    Tick(63);  // 1.0 s: the rise ends exactly on the end point and the body is let go
    EXPECT_EQ(body->transform()->parent(), holder->transform());
    EXPECT_FALSE(body->isKinematic());
    // The prop leaves with the carrier's velocity at the moment of release, so it does not drop
    // behind a moving carrier.
    ExpectNear(body->velocity(), Vector3(2, 0, 0), kTolerance);
    ExpectNear(body->angularVelocity(), Vector3::zero(), kTolerance);
    // It was sunk to 2 - 0.5 = 1.5 and rose by its height of 1, which ends at 2.5.
    EXPECT_NEAR(body->position().y, 2.5f, kTolerance);
    EXPECT_TRUE(carry->IsCarrying());
    EXPECT_EQ(Fade(), 1.0f);

    Tick(16);  // half-way through the fade, eased out
    // A quarter second is half of the 0.5 s fade. With a quadratic ease-out (1 - 0.5) squared is
    // left, which is 0.25 and not 0.5.
    EXPECT_NEAR(Fade(), 0.25f, kTolerance);
    EXPECT_TRUE(carry->IsCarrying());
    Tick(16);
    EXPECT_FALSE(carry->IsCarrying());
    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_EQ(Fade(), 0.0f);
    // The routine needs one more frame to notice that the sequence is over and to finish.
    Tick();
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(CarryTweenTest, ACarrierTurningDuringTheCarryReleasesThePropWithoutSpin) {
    const CoroutineHandle routine = StartCarry();
    Tick();
    carrierBody->SetIsKinematic(false);
    // At 3 rad/s half a second turns the carrier by about 86 degrees before any drag, so the 10
    // degrees asked for below leave ample room.
    carrierBody->SetAngularVelocity(Vector3(0, 3, 0));
    Tick(32);
    // The prop turns with its carrier while it rises.
    EXPECT_GT(Quaternion::Angle(body->rotation(), Quaternion::identity()), 10.0f);
    // With the 33 frames before it this makes 64, the frame of the release.
    Tick(31);
    ASSERT_EQ(body->transform()->parent(), holder->transform()) << "released";
    ExpectNear(body->angularVelocity(), Vector3::zero(), kTolerance);
    const Quaternion released = body->rotation();
    Tick(10);
    EXPECT_LT(Quaternion::Angle(body->rotation(), released), 0.01f) << "no spin after the release";
    EXPECT_NEAR(body->position().y, 2.5f, kTolerance);
    Tick(40);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(CarryTweenTest, LongFramesStepOverTheReleaseAndACarrierWithoutABodyReleasesAtRest) {
    testing::EventRecorder<> ended(carry->CarryEnded);
    // With no carrier body there is no velocity to pass on, so the prop has to be released at
    // rest.
    respawner->carrierBody = Ref<Rigidbody>();
    body->SetVelocity(Vector3(4, 4, 4));

    const CoroutineHandle routine = StartCarry();
    // Three frames reach 0.9375 s, just short of the release. The fourth lands on 1.25 s and must
    // still carry it out, though no frame falls on 1.0 s.
    Tick(3, 0.3125f);  // 0.9375 s
    EXPECT_EQ(body->transform()->parent(), respawner->transform());
    Tick(1, 0.3125f);  // past the release at 1.0 s
    EXPECT_EQ(body->transform()->parent(), holder->transform());
    EXPECT_FALSE(body->isKinematic());
    Tick(2, 0.3125f);  // past the end at 1.5 s

    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(carry->IsCarrying());
    EXPECT_EQ(body->transform()->parent(), holder->transform());
    // The (4, 4, 4) from before the carry is gone as well.
    ExpectNear(body->velocity(), Vector3::zero(), kTolerance);
    // Overshooting frames do not lift the prop too far: the rise stops on its end point.
    EXPECT_NEAR(body->position().y, 2.5f, kTolerance);
    EXPECT_EQ(Fade(), 0.0f);
    Tick();
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(CarryTweenTest, ACarrierGoneBeforeTheReleaseLetsThePropGoAtRest) {
    testing::EventRecorder<> ended(carry->CarryEnded);
    carrierBody->SetVelocity(Vector3(0, 3, 0));
    const CoroutineHandle routine = StartCarry();
    Tick(10);

    // Takes away the component that hosts the routine, 10 frames into the rise. The prop must
    // still be freed, or it would stay kinematic under its carrier.
    Destroy(respawner);
    TickSeconds(1.5f);

    EXPECT_EQ(ended.Count(), 1u);
    EXPECT_FALSE(carry->IsCarrying());
    EXPECT_EQ(body->transform()->parent(), holder->transform());
    EXPECT_FALSE(body->isKinematic());
    ExpectNear(body->velocity(), Vector3::zero(), kTolerance);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_FALSE(routine.IsRunning());
}

TEST_F(CarryTweenTest, AMaterialWithoutTheEffectKeepsTheCarrysLength) {
    // This shader has neither of the effect's properties, so there is nothing to fade.
    body->GetComponent<Renderer>()->SetSharedMaterial(Material::Create(Shader::Create("Plain", {})));
    testing::EventRecorder<> ended(carry->CarryEnded);
    StartCarry();

    // The carry still runs its full 1.5 s: active at 1.4 s and over at 1.55 s.
    TickSeconds(1.4f);
    EXPECT_TRUE(carry->IsCarrying());
    EXPECT_EQ(ended.Count(), 0u);
    TickSeconds(0.15f);
    EXPECT_FALSE(carry->IsCarrying());
    EXPECT_EQ(ended.Count(), 1u);
}

TEST_F(CarryTweenTest, ShrinkFreezesAndScalesToNothingAndStopsACarryHalfWay) {
    testing::EventRecorder<> ended(carry->CarryEnded);
    const CoroutineHandle routine = StartCarry();
    Tick(32);

    const Sequence shrink = carry->Shrink();

    EXPECT_TRUE(shrink.IsActive());
    // Collider and physics are switched off within the call itself, before any tick, so the
    // shrinking prop can no longer be hit or pushed.
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(body->isKinematic());
    Tick();
    // The carry's remaining callbacks never run: still carrying, still a child of the carrier.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_TRUE(carry->IsCarrying());
    EXPECT_EQ(body->transform()->parent(), respawner->transform());
    // Fifteen frames have now passed, one short of the 0.25 s that the shrink takes.
    Tick(14);
    EXPECT_TRUE(shrink.IsActive());
    EXPECT_GT(carry->transform()->localScale().x, 0.0f);
    Tick();  // 0.25 s
    EXPECT_FALSE(shrink.IsActive());
    EXPECT_EQ(carry->transform()->localScale(), Vector3::zero());
    // A carry cut off by Shrink never raises CarryEnded, so a listener must not count on that
    // event after shrinking a prop.
    EXPECT_EQ(ended.Count(), 0u);
}

TEST_F(CarryTweenTest, DestroyingTheCarriedPropCompletesTheCarryOnTheWayOut) {
    int ended = 0;  // the event goes with the prop, so no recorder may outlive it
    carry->CarryEnded.Add(static_cast<const void*>(this), [&ended] { ++ended; });
    StartCarry();
    Tick(10);

    // The destruction takes effect during the next tick, and the end event is raised while the
    // prop goes down, so listeners are not left waiting.
    Destroy(carry->gameObject());
    Tick();

    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(carry);
    // Runs past the time at which the carry would have ended, so that a tween still aimed at the
    // dead prop would come to light.
    Tick(100);
}

TEST_F(CarryTweenTest, ANullCarrierIsRefused) {
    const CoroutineHandle routine = respawner->StartCoroutine(carry->Carry(Ref<Respawner>()));
    // The refusal comes before any set-up: the routine is already over and the prop was not made
    // kinematic.
    EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(body->isKinematic());
}

}  // namespace
}  // namespace corvane
