/*
 * Checks how a tween step poses a target that hangs under another object. CreateTween and
 * ApplyStartPose write the target's local pose, while Reset goes through the step's own transform
 * and gives a world position. The fixture keeps these spaces apart, so that a mix-up shows in the
 * numbers. Without a target, an error is logged and a tween still comes back.
 */
#include "presentation/sequences/TransformTweenStep.h"

#include <gtest/gtest.h>

#include "platform/sound/SoundBank.h"
#include "platform/tween/Sequence.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TransformTweenStepTest : public EngineFixture {
protected:
    TransformTweenStepTest() {
        step = MakeComponent<TransformTweenStep>("Step");
        // The step sits at x = 10 and the target's parent at y = 5. A start position of (1, 0, 0)
        // is therefore (11, 0, 0) in the world through the step, but (1, 5, 0) through the parent.
        step->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
        auto holder = MakeObject("Holder");
        holder->transform()->SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        target = MakeObject("Door", holder)->transform();
        step->target = target;
    }

    Ref<TransformTweenStep> step;
    Ref<Transform> target;
};

TEST_F(TransformTweenStepTest, CreatingTheTweenSnapsToTheStartPoseAndTheDefaultsMoveOneUnitEased) {
    target->SetLocalPosition(Vector3(4.0f, 4.0f, 4.0f));
    step->startLocalEuler = Vector3(0.0f, 90.0f, 0.0f);
    Tween tween = step->CreateTween();
    EXPECT_EQ(target->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Quaternion::Angle(target->localRotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f)) < 0.01f);
    EXPECT_FLOAT_EQ(step->Duration(), 1.0f);

    tween.Goto(0.25f);
    const float quarter = target->localPosition().x;
    EXPECT_GT(quarter, 0.0f);
    EXPECT_LT(quarter, 0.25f) << "ease-in-out starts slowly";
    // The second argument leaves the tween playing, which the ticks below depend on: 0.5 s plus
    // two frames of 0.3 s passes the one-second end.
    tween.Goto(0.5f, true);
    EXPECT_NEAR(target->localPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(target->localRotation(), Quaternion::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.05f);
    Tick(2, 0.3f);  // long frames run it out
    EXPECT_EQ(target->localPosition(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Quaternion::Angle(target->localRotation(), Quaternion::identity()) < 0.01f);
}

TEST_F(TransformTweenStepTest, ResetPlacesTheTargetThroughTheStepsOwnTransformAndDropsTheTween) {
    step->startLocalPosition = Vector3(1.0f, 0.0f, 0.0f);
    SoundBank::RegisterEvent("Play_Door", 100);
    step->openSound = SoundEvent("Play_Door");
    step->Receive(true);
    Tick(4);
    // A rotation that is neither the start nor the end pose, to show that Reset sets the position
    // and leaves the rotation alone.
    target->SetLocalRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    step->Reset();
    EXPECT_EQ(target->position(), Vector3(11.0f, 0.0f, 0.0f)) << "world position from the step's transform";
    EXPECT_TRUE(Quaternion::Angle(target->localRotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)) < 0.01f);

    step->ApplyStartPose();
    EXPECT_EQ(target->localPosition(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(target->position(), Vector3(1.0f, 5.0f, 0.0f));
}

TEST_F(TransformTweenStepTest, AMissingTargetIsLoggedAndTheTweenStillBuilt) {
    step->target = Ref<Transform>();
    Tween tween = step->CreateTween();
    EXPECT_TRUE(log().Contains(LogType::Error, TransformTweenStep::kMissingTargetError));
    EXPECT_FALSE(tween.IsEmpty());
    step->ApplyStartPose();  // nothing to place
}

}  // namespace
}  // namespace corvane::testing
