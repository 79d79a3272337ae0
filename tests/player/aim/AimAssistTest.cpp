/*
 * Places thin boxes in front of a camera rig at the origin and checks how the aim assist changes a
 * look input. The expected numbers follow one rule: a share of the look, at most 0.3, is replaced
 * by a turn of the same speed toward the target. That share shrinks as the aim point nears an edge
 * of the box's face and as the box fills more of the screen width. Some tests call ModifyLook or
 * Weight directly, while one sends mouse movement through whole frames. Most need AddMainCamera
 * first, since without a main camera the look comes back unchanged.
 */
#include "player/aim/AimAssist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/tags/TagSet.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/system/Screen.h"
#include "tests/player/support/CameraRigFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// The rig sits at the origin looking along +z; targets are thin boxes facing it.
class AimAssistTest : public testing::CameraRigFixture {
protected:
    // The option is switched on here, so a test about the disabled state has to switch it off
    // itself. The main camera is left out on purpose, because one test needs the assist to run
    // without it.
    AimAssistTest() {
        MakeRig();
        tag = ScriptableObject::CreateInstance<Tag>();
        assist->targetTag = tag;
        assist->layerMask = Physics::kAllLayers;
        SettingsHub::Set(std::make_shared<Setting<bool>>(SettingKeys::AimAssistKey, true));
    }

    Ref<BoxCollider> Target(Vector3 centre, Vector2 size, bool tagged = true) {
        auto object = MakeObject("Target");
        object->transform()->SetPosition(centre);
        if (tagged) {
            object->AddComponent<TagSet>()->Add(tag);
        }
        auto box = object->AddComponent<BoxCollider>();
        box->SetSize({size.x, size.y, 0.001f});
        // The tests cast rays in the same frame in which they place a box, so the new position has
        // to reach the physics queries now and not at the next step.
        Physics::SyncTransforms();
        return box;
    }

    // The fraction of the screen width that a face-on width at a depth spans with the kit's default lens.
    static float ScreenFraction(float width, float depth) {
        // Half of a 60 degree vertical field of view gives half the visible height at that depth,
        // and the aspect ratio turns it into half the width. On a 16:9 screen at 40 m the half
        // width is about 41.1 m, so a 4 m box spans 4 / 82.1, or about 0.049.
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
        const float halfWidth = depth * std::tan(30.0f * 3.14159265f / 180.0f) * aspect;
        return width / (2.0f * halfWidth);
    }

    // The assist and the targets share this one tag object. Giving the assist a different tag is
    // enough to make every existing target count as untagged.
    Ref<Tag> tag;
};

TEST_F(AimAssistTest, WithTheOptionOffTheLookPassesThroughBitForBit) {
    AddMainCamera();
    Target({1.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    SettingsHub::Set(std::make_shared<Setting<bool>>(SettingKeys::AimAssistKey, false));
    EXPECT_TRUE(log().Contains(LogType::Log, std::string(AimAssist::kSettingPrefix) + "False"));
    const Vector2 look(0.123456f, -7.5f);
    const Vector2 result = assist->ModifyLook(look);
    // The bytes are compared because an equality check would accept a zero whose sign had changed.
    // A target stands within reach, so only the disabled option can explain an untouched look.
    EXPECT_EQ(std::memcmp(&result, &look, sizeof look), 0);
}

TEST_F(AimAssistTest, TurnsTowardTheTargetKeepingThePlayersSpeedOrTheWalkingMinimum) {
    AddMainCamera();
    // Aim point 1 m inside the left edge line (edge factor 2/3) of a small target (size factor 1): share 0.2.
    Target({1.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    // The box spans x from -1 to 3 and the aim point is at 0, so the edge factor is 1 / 1.5. A
    // share of 0.2 keeps 0.8 of the leftward look and adds 0.2 of its speed to the right: -0.8 +
    // 0.2 = -0.6.
    const Vector2 turned = assist->ModifyLook({-1.0f, 0.0f});
    EXPECT_NEAR(turned.x, -0.6f, 1e-4f);
    EXPECT_NEAR(turned.y, 0.0f, 1e-4f);

    EXPECT_EQ(assist->ModifyLook(Vector2::zero()), Vector2::zero()) << "standing still with no look";
    InputDriver::Press(Key("w"));
    Tick();
    // The frame that delivers the key press may also turn the rig. Yaw and rotation are put back
    // so that the aim point is again 1 m from the edge and the share is again 0.2.
    look->yaw = 0.0f;
    look->transform()->SetRotation(Quaternion::identity());
    const Vector2 drift = assist->ModifyLook(Vector2::zero());
    EXPECT_NEAR(drift.x, 0.2f * 0.2f, 1e-4f) << "walking drifts at the minimum speed times the share";
}

TEST_F(AimAssistTest, TurnsUpTowardATargetAboveEyeHeightAndDownTowardOneBelow) {
    AddMainCamera();
    struct Case {
        const char* where;
        float targetY;
        float lookY;
        float expectedY;
    };
    // As the sideways case: an aim point 1 m inside the edge line nearest the centre gives a share of 0.2, and a
    // look away from the target is held back toward it.
    for (const Case& c : {Case{"above", 1.0f, -1.0f, -0.6f}, Case{"below", -1.0f, 1.0f, 0.6f}}) {
        SCOPED_TRACE(c.where);
        const Ref<BoxCollider> target = Target({0.0f, c.targetY, 40.0f}, {4.0f, 4.0f});
        const Vector2 turned = assist->ModifyLook({0.0f, c.lookY});
        EXPECT_NEAR(turned.x, 0.0f, 1e-4f);
        EXPECT_NEAR(turned.y, c.expectedY, 1e-4f);
        // The two boxes would overlap at the same depth, so the first has to go before the second
        // case casts its ray.
        Object::DestroyImmediate(target->gameObject().Get());
    }
}

TEST_F(AimAssistTest, TheCameraLookTurnsByTheAssistedMouseLook) {
    AddMainCamera();
    Target({1.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    InputDriver::Move(MouseControl("delta"), Vector2(-1.0f, 0.0f));
    Tick();
    const float input = look->lookInput.x;
    // A look input of zero would satisfy the 0.6 ratio below without any assist, so the movement
    // must have arrived as a real turn to the left.
    ASSERT_LT(input, 0.0f);
    EXPECT_NEAR(look->yaw, 0.6f * input, 1e-5f) << "a turn away from the target is held back";

    SettingsHub::Set(std::make_shared<Setting<bool>>(SettingKeys::AimAssistKey, false));
    // The second turn starts from yaw zero like the first, so the same mouse movement can be
    // compared directly: with the option off, all of it ends up in the yaw instead of 0.6 of it.
    look->yaw = 0.0f;
    Tick();
    InputDriver::Move(MouseControl("delta"), Vector2(-1.0f, 0.0f));
    Tick();
    EXPECT_FLOAT_EQ(look->yaw, input);
}

TEST_F(AimAssistTest, ATargetStraightAheadDampsTheTurn) {
    AddMainCamera();
    Target({0.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    // The aim point lies on the centre, so there is no direction to pull in and only the damping
    // remains. It is 2 m from every edge, which gives the full share of 0.3 and leaves 0.7 of each
    // axis: 0.5 becomes 0.35.
    const Vector2 damped = assist->ModifyLook({1.0f, 0.5f});
    EXPECT_NEAR(damped.x, 0.7f, 1e-4f);
    EXPECT_NEAR(damped.y, 0.35f, 1e-4f);
}

TEST_F(AimAssistTest, TheSizeFactorFallsLinearlyBetweenFullAndNoAssistWidths) {
    AddMainCamera();
    const float width = 4.0f;
    // Solves the screen fraction for depth, so that the box spans 0.175 of the width, halfway
    // between 0.1 and 0.25. The factor there is (0.175 - 0.25) / (0.1 - 0.25) = 0.5. The other two
    // depths lie beyond the ends of the slope and give 0 at 5 m and 1 at 40 m.
    const float midDepth = width * ScreenFraction(1.0f, 1.0f) / 0.175f;
    for (const float depth : {5.0f, 40.0f, midDepth}) {
        SCOPED_TRACE(depth);
        auto box = Target({0.0f, 0.0f, depth}, {width, width});
        RaycastHit hit;
        ASSERT_TRUE(assist->TryFindTarget(hit));
        const float fraction = ScreenFraction(width, depth);
        const float expected = std::clamp((fraction - 0.25f) / (0.1f - 0.25f), 0.0f, 1.0f);
        // The ray meets the middle of the face, 2 m from every edge, so the edge factor is 1 and
        // the weight is the size factor alone.
        EXPECT_NEAR(assist->Weight(hit, *box), expected, 1e-3f);
        // The box at 5 m would otherwise stop the ray meant for the farther ones.
        Object::DestroyImmediate(box->gameObject().Get());
        Physics::SyncTransforms();
    }
}

TEST_F(AimAssistTest, EdgeDistanceIsMeasuredToTheInfiniteLinesOfTheFace) {
    const AimAssistEdge edge{{0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
    EXPECT_FLOAT_EQ(AimAssist::DistanceToLine({1.0f, 0.0f, 0.0f}, edge), 0.0f);
    // Measured to the segment's end at x = 2, the distance would be about 7.6 instead of 3.
    EXPECT_FLOAT_EQ(AimAssist::DistanceToLine({9.0f, 3.0f, 0.0f}, edge), 3.0f) << "beyond the segment's end";
    EXPECT_FLOAT_EQ(AimAssist::DistanceToLine({1.0f, 0.0f, 4.0f}, {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}), 4.0f)
        << "a degenerate edge measures to its start";

    AddMainCamera();
    auto box = Target({0.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    RaycastHit hit;
    hit.point = {2.0f, 0.5f, 40.0f};  // on the right edge line
    EXPECT_EQ(assist->Weight(hit, *box), 0.0f);
    hit.point = {0.0f, 0.0f, 40.0f};
    EXPECT_EQ(assist->Weight(hit, *box), 1.0f) << "2 m from every edge, past the 1.5 m of full effect";
    // A distance of zero leaves no range to scale over and counts as no assist, even at the
    // centre.
    assist->edgeDistance = 0.0f;
    EXPECT_EQ(assist->Weight(hit, *box), 0.0f);
}

TEST_F(AimAssistTest, UntaggedNonBoxAndCameraLessTargetsGiveNoAssist) {
    const Vector2 input(1.0f, 0.5f);
    Target({0.0f, 0.0f, 40.0f}, {4.0f, 4.0f});
    EXPECT_EQ(assist->ModifyLook(input), input) << "no main camera to measure the target with";

    AddMainCamera();
    // Shows that this target does assist once a camera exists, so each unchanged look below comes
    // from the one thing altered there.
    EXPECT_NE(assist->ModifyLook(input), input);
    assist->targetTag = ScriptableObject::CreateInstance<Tag>();
    EXPECT_EQ(assist->ModifyLook(input), input) << "untagged";
    assist->targetTag = tag;

    auto ball = MakeObject("Ball");
    // The ball carries the right tag and stands in front of the box at 40 m, so the ray meets it
    // first and only its shape can rule it out.
    ball->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    ball->AddComponent<TagSet>()->Add(tag);
    ball->AddComponent<SphereCollider>();
    Physics::SyncTransforms();
    EXPECT_EQ(assist->ModifyLook(input), input) << "a sphere has no face to weigh";
}

TEST_F(AimAssistTest, ValidationKeepsTheFullAssistSizeAtMostTheNoAssistSize) {
    assist->fullAssistScreenSize = 0.4f;
    // With 0.4 for full assist and 0.25 for none, the slope would reverse and larger targets would
    // get more help. Validation lowers the first value to 0.25 and leaves a value already below it
    // alone.
    assist->OnValidate();
    EXPECT_EQ(assist->fullAssistScreenSize, 0.25f);
    assist->fullAssistScreenSize = 0.05f;
    assist->OnValidate();
    EXPECT_EQ(assist->fullAssistScreenSize, 0.05f);
}

}  // namespace
}  // namespace corvane
