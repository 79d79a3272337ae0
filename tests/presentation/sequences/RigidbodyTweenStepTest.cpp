/*
 * Runs a tween step on a kinematic body and compares the body's pose with values worked out by
 * hand. The fixture makes a fresh step and body for a test; CreateTween puts the body at the start
 * pose, and the ticks then carry it to the end pose over one second. The last test takes the body
 * away and expects one logged error and no exception.
 */
#include "presentation/sequences/RigidbodyTweenStep.h"

#include <gtest/gtest.h>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundBank.h"
#include "platform/tween/Sequence.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class RigidbodyTweenStepTest : public EngineFixture {
protected:
    // One fixed step a frame.
    static constexpr float kFixed = 0.02f;

    RigidbodyTweenStepTest() {
        step = MakeComponent<RigidbodyTweenStep>("Step");
        body = MakeComponent<Rigidbody>("Platform");
        body->SetIsKinematic(true);
        step->body = body;
    }

    Ref<RigidbodyTweenStep> step;
    Ref<Rigidbody> body;
};

TEST_F(RigidbodyTweenStepTest, TheDefaultsMoveTheBodyOneMetreAlongXEasedInTheFixedStep) {
    // Off the start pose, so that finding the body at the origin shows that CreateTween moved it.
    body->SetPosition({5, 5, 5});
    const Tween tween = step->CreateTween();
    EXPECT_EQ(body->position(), Vector3(0, 0, 0)) << "the start pose at once";

    Tick(5, kFixed);  // 0.1 s
    EXPECT_GT(body->position().x, 0.0f);
    EXPECT_LT(body->position().x, 0.1f) << "slow at the start";
    // 25 steps of 0.02 s make 0.5 s, where a symmetric ease has covered half the metre.
    Tick(20, kFixed);
    EXPECT_NEAR(body->position().x, 0.5f, 1e-3f);
    Tick(4, 0.3f);  // long frames of several fixed steps run it out
    EXPECT_NEAR(body->position().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTweenStepTest, BothPosesTurnWithTheStepsOwnTransform) {
    // A yaw of 90 turns local x into world -z, so one metre along x from (0, 0, 2) ends at (0, 0,
    // 1). The end yaw is 90 + 270 = 360, which is no turn at all.
    step->transform()->SetPositionAndRotation({0, 0, 2}, Quaternion::Euler(0, 90, 0));
    step->startLocalEuler = {0, 0, 0};
    step->endLocalEuler = {0, 270, 0};  // 270 degrees apart: the short way is 90 degrees back
    const Tween tween = step->CreateTween();
    EXPECT_NEAR((body->position() - Vector3(0, 0, 2)).magnitude(), 0.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 90, 0)), 0.1f);

    Tick(25, kFixed);
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 45, 0)), 0.5f) << "turns back, not on";
    Tick(26, kFixed);
    EXPECT_NEAR((body->position() - Vector3(0, 0, 1)).magnitude(), 0.0f, 1e-4f) << "local x is world -z";
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::identity()), 0.1f);
}

TEST_F(RigidbodyTweenStepTest, WithoutABodyOrATargetNothingMovesAndNothingFails) {
    step->body = nullptr;
    SoundBank::RegisterEvent("Play_Platform", 100);
    step->openSound = SoundEvent("Play_Platform");
    log().Clear();
    step->Receive(true);
    EXPECT_EQ(log().Count(LogType::Error), 1);
    Tick(70);
    step->Reset();
    step->ApplyStartPose();
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
