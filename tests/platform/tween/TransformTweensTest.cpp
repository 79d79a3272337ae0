/*
 * Checks the tweens that move, scale and rotate a transform, and what happens to a tween whose
 * target disappears. Time moves on by Tick, 64 to the second, so Tick(32) is half-way through the
 * one-second tweens used here. A tween on its own is killed when its target is gone, and one
 * warning names the target.
 */
#include "platform/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "platform/core/Instantiate.h"
#include "tests/platform/tween/TweenTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class TransformTweensTest : public TweenFixture {};

TEST_F(TransformTweensTest, MoveScaleAndRotateTheTransform) {
    auto parent = MakeObject("Parent");
    parent->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    auto child = MakeObject("Child", parent);
    auto other = MakeObject("Other");
    auto grower = MakeObject("Grower");
    // The goal is a world position: the child starts at 10 under its parent, so half-way is 15.
    // Taken as a local position, 20 would end at 30 in the world.
    TweenMove(child->transform(), Vector3(20.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    TweenLocalMove(other->transform(), Vector3(0.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // A single number scales all three axes, here from 1 to 3, with 2 half-way.
    TweenScale(grower->transform(), 3.0f, 1.0f).SetEase(Ease::Linear);
    Tick(32);
    EXPECT_EQ(other->transform()->localPosition(), Vector3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(grower->transform()->localScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(child->transform()->position(), Vector3(15.0f, 0.0f, 0.0f));
    Tick(32);
    EXPECT_EQ(child->transform()->position(), Vector3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(grower->transform()->localScale(), Vector3(3.0f, 3.0f, 3.0f));
}

TEST_F(TransformTweensTest, LocalRotateTakesTheShortestWayFromAnImmediateStart) {
    auto object = MakeObject("Turner");
    TweenLocalRotate(object->transform(), Vector3(0.0f, 10.0f, 0.0f), 1.0f)
        .From(Quaternion::Euler(0.0f, 350.0f, 0.0f))
        .SetEase(Ease::Linear);
    // No Tick has run yet: From itself puts the object at the start rotation.
    EXPECT_LT(Quaternion::Angle(object->transform()->localRotation(), Quaternion::Euler(0.0f, 350.0f, 0.0f)), 1e-3f);
    Tick(32);
    // Half-way through 20 degrees, not through 340.
    EXPECT_LT(Quaternion::Angle(object->transform()->localRotation(), Quaternion::identity()), 1e-2f);
    Tick(32);
    EXPECT_EQ(object->transform()->localRotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f));
}

TEST_F(TransformTweensTest, ALostTargetStopsTheTweenWithOneWarning) {
    auto object = MakeObject("Mover");
    auto tween = TweenLocalMove(object->transform(), Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    int kills = 0;
    tween.OnKill([&] { ++kills; });
    // An empty reference is accepted when the tween is created, even with a start value to apply;
    // the tween is killed with a warning by the time the first ticks are over.
    auto missing = TweenLocalMove(Ref<Transform>(), Vector3::one(), 1.0f).From(Vector3::zero());
    Tick(16);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Tween target none is missing or destroyed: the tween was killed"));
    EXPECT_FALSE(missing.IsActive());

    Destroy(object);
    Tick(4);
    EXPECT_TRUE(log().Contains(LogType::Warning,
                               "Tween target Mover (Transform) is missing or destroyed: the tween was killed"));
    EXPECT_FALSE(tween.IsActive());
    // The kill callback also runs when the loss of the target ends the tween.
    EXPECT_EQ(kills, 1);
    // One warning for each lost target, however many updates follow.
    EXPECT_EQ(log().Count(LogType::Warning), 2);
}

TEST_F(TransformTweensTest, ABoundGetterSetterTweenStopsWithItsTarget) {
    auto holder = MakeObject("Holder");
    float weight = 0.0f;
    // The getter and setter touch only a local variable, so the tween could go on without the
    // holder; SetTarget is what ties its life to that object.
    auto tween = Tweens::To([&] { return weight; }, [&](float v) { weight = v; }, 1.0f, 1.0f)
                     .SetTarget(holder)
                     .SetEase(Ease::Linear);
    Tick(16);
    DestroyImmediate(holder);
    // Without the holder this would have brought the weight to 0.5; it stays at the 0.25 reached
    // before.
    Tick(16);
    EXPECT_FLOAT_EQ(weight, 0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(log().Contains(LogType::Warning, "Tween target Holder (GameObject) is missing or destroyed"));
}

}  // namespace
}  // namespace corvane::testing
