/*
 * Checks the crosshair's colour and visibility against what the camera rig looks at and whether
 * the exchanger is enabled. Init ties the tint to an exchanger, whose enabled state shows or hides
 * the image at once, while the colour is only updated as frames run. The tests therefore turn the
 * rig through its yaw, let frames pass and then read the image. Two further tests cover what is
 * left after the tint is destroyed and what happens when its ray source disappears.
 */
#include "player/animation/CrosshairTint.h"

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/exchanger/Exchanger.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/player/support/CameraRigFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

const Color kTint(1.0f, 0.5f, 0.0f, 1.0f);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The rig looks along +z from the origin; an exchangeable prop stands 5 m ahead behind a trigger, and a wall to
// the right.
class CrosshairTintTest : public testing::CameraRigFixture {
protected:
    CrosshairTintTest() {
        MakeRig();
        auto prop = testing::MakeBox("Prop", {0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f});
        prop->gameObject()->AddComponent<ExchangeableObject>()->body = prop->gameObject()->AddComponent<Rigidbody>();
        // A kinematic body does not fall, so the prop stays in the line of sight however many
        // frames a test runs.
        prop->gameObject()->GetComponent<Rigidbody>()->SetIsKinematic(true);
        testing::MakeBox("Trigger", {0.0f, 0.0f, 2.0f}, {3.0f, 3.0f, 1.0f})->SetIsTrigger(true);
        testing::MakeBox("Wall", {5.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 3.0f});
        exchanger = MakeComponent<Exchanger>("Player");
        tint = look->gameObject()->AddComponent<CrosshairTint>();
        tint->raySource = Ref<IRaySource>(look);
        tint->crosshairImage = MakeComponent<Image>("Crosshair");
        tint->tintColor = kTint;
        tint->rayMask = ScriptableObject::CreateInstance<LayerMaskAsset>("Aim mask", LayerMask(Physics::kAllLayers));
    }

    Ref<Exchanger> exchanger;
    Ref<CrosshairTint> tint;
};

TEST_F(CrosshairTintTest, TintsOnExchangeablesThroughTriggersAndTurnsWhiteElsewhere) {
    tint->Init(exchanger);
    Tick();
    EXPECT_EQ(tint->crosshairImage->color(), kTint);
    // The view turns in the late update; the crosshair follows in the next frame's update.
    look->yaw = 90.0f;
    Tick(2);
    EXPECT_EQ(tint->crosshairImage->color(), kWhite) << "a wall is no exchangeable";
    look->yaw = 0.0f;
    Tick(2);
    EXPECT_EQ(tint->crosshairImage->color(), kTint);
}

TEST_F(CrosshairTintTest, FollowsTheExchangersEnabledStateAndStopsTintingWhileHidden) {
    // The exchanger is disabled before Init, so no change of state follows that could hide the
    // image. Init has to read the current state itself.
    exchanger->SetEnabled(false);
    tint->Init(exchanger);
    EXPECT_FALSE(tint->crosshairImage->enabled());
    Tick();
    EXPECT_EQ(tint->crosshairImage->color(), kWhite) << "no tint while hidden";

    exchanger->SetEnabled(true);
    // Checked before a frame runs, since visibility follows the exchanger's change directly and
    // only the colour waits for the next update.
    EXPECT_TRUE(tint->crosshairImage->enabled());
    Tick();
    EXPECT_EQ(tint->crosshairImage->color(), kTint);

    exchanger->SetEnabled(false);
    EXPECT_FALSE(tint->crosshairImage->enabled()) << "hidden at once";
    look->yaw = 90.0f;
    Tick();
    EXPECT_EQ(tint->crosshairImage->color(), kTint) << "the colour stays while hidden";
}

TEST_F(CrosshairTintTest, TeardownLeavesTheExchangerAndNeedsNoInit) {
    tint->Init(exchanger);
    Object::DestroyImmediate(tint.Get());
    // Switching the exchanger off and on would call into the destroyed tint if its subscription
    // had stayed behind.
    exchanger->SetEnabled(false);
    exchanger->SetEnabled(true);
    EXPECT_EQ(exchanger->Enabled.Count(), 0u);

    // This one never had an exchanger, so its teardown has nothing to unsubscribe from.
    auto uninitialised = MakeComponent<CrosshairTint>("Spare Rig");
    EXPECT_NO_THROW(Object::DestroyImmediate(uninitialised.Get()));
}

TEST_F(CrosshairTintTest, AGoneRaySourceWarnsOnceAndLeavesTheCrosshairUntilANewOneIsSet) {
    tint->Init(exchanger);
    Tick();
    ASSERT_EQ(tint->crosshairImage->color(), kTint);
    log().Clear();

    Object::DestroyImmediate(look.Get());
    // Thirty frames without a source must produce one warning in all, not one per frame.
    Tick(30);
    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_EQ(LogLines(LogType::Warning, CrosshairTint::kNoRaySourceWarning), 1);
    EXPECT_EQ(tint->crosshairImage->color(), kTint) << "left as it was";

    MakeRig();
    look->yaw = 90.0f;
    // MakeRig puts a new object in look, but the tint still refers to the destroyed one until it
    // is assigned here.
    tint->raySource = Ref<IRaySource>(look);
    Tick(2);
    EXPECT_EQ(tint->crosshairImage->color(), kWhite) << "tints again";

    Object::DestroyImmediate(look.Get());
    Tick(3);
    // The log was not cleared in between, so the count of 2 includes the first loss. Finding a
    // working source makes the warning ready to be given again.
    EXPECT_EQ(LogLines(LogType::Warning, CrosshairTint::kNoRaySourceWarning), 2) << "one more for the new loss";
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane
