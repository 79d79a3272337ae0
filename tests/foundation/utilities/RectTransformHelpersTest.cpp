/*
 * Checks corner calculation and anchor fitting for rectangular UI transforms. Each test places a
 * 40 by 20 child inside a 400 by 200 panel, changes its transform or anchors, and compares the
 * resulting corners within a small tolerance. Corners are the transformed lower-left and
 * upper-right points, not a bounding box, so a rotation can leave Min greater than Max on an axis.
 */
#include "foundation/utilities/RectTransformHelpers.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/math/Quaternion.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The tolerance of 0.001 absorbs the rounding that rotations and inverse transforms introduce.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class RectTransformHelpersTest : public EngineFixture {
protected:
    Ref<RectTransform> parent = MakeComponent<RectTransform>("Panel");
    Ref<RectTransform> child;

    void SetUp() override {
        parent->SetSizeDelta(Vector2(400, 200));
        child = MakeObject("Item", parent->gameObject())->AddComponent<RectTransform>();
        child->SetSizeDelta(Vector2(40, 20));
    }
};

TEST_F(RectTransformHelpersTest, WorldCornersAreTheTransformedLowerLeftAndUpperRight) {
    parent->transform()->SetPosition(Vector3(100, 50, 3));
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));

    const RectCorners corners = RectTransformHelpers::GetWorldCorners(child);
    // Turned a quarter to the left: the lower-left corner (-20, -10) lands at (10, -20) around the pivot, so Min
    // has the larger x.
    ExpectNear(corners.Min, Vector3(110, 30, 3));
    // The upper-right corner (20, 10) turns to (-10, 20), and adding the panel's position (100,
    // 50) gives (90, 70).
    ExpectNear(corners.Max, Vector3(90, 70, 3));
}

TEST_F(RectTransformHelpersTest, CornersInASpaceUndoThatSpacesTransform) {
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    child->transform()->SetLocalScale(Vector3(2, 2, 1));

    // Measured in its own space, the child's rotation and scale cancel out, leaving half its size
    // on each side of the centred pivot.
    const RectCorners own = RectTransformHelpers::GetCornersIn(child, child->transform());
    ExpectNear(own.Min, Vector3(-20, -10, 0));
    ExpectNear(own.Max, Vector3(20, 10, 0));

    const RectCorners inParent = RectTransformHelpers::GetCornersIn(child, parent->transform());
    const RectCorners world = RectTransformHelpers::GetWorldCorners(child);
    // Going straight to the parent's space must agree with taking world corners and then undoing
    // the parent's transform.
    ExpectNear(inParent.Min, parent->transform()->InverseTransformPoint(world.Min));
    ExpectNear(inParent.Max, parent->transform()->InverseTransformPoint(world.Max));
}

TEST_F(RectTransformHelpersTest, FitToAnchorsPutsTheEdgesOnTheAnchors) {
    // An off-centre pivot and a non-zero position make sure that fitting accounts for both when it
    // places the edges.
    child->SetPivot(Vector2(0.25f, 0.75f));
    child->SetAnchoredPosition(Vector2(13, -7));

    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(1, 1));
    RectTransformHelpers::FitToAnchors(child);
    EXPECT_EQ(child->rect().width, 400.0f);
    EXPECT_EQ(child->rect().height, 200.0f);
    // The panel is centred on its pivot, so its lower-left corner is (-400/2, -200/2). The earlier
    // offset of (13, -7) must no longer show.
    ExpectNear(RectTransformHelpers::GetCornersIn(child, parent->transform()).Min, Vector3(-200, -100, 0));
    EXPECT_EQ(child->pivot(), Vector2(0.25f, 0.75f));

    // Both anchors now meet at the panel's lower-right corner, so the fitted rectangle shrinks to
    // zero size and both corners land at (200, -100).
    child->SetAnchorMin(Vector2(1, 0));
    child->SetAnchorMax(Vector2(1, 0));
    RectTransformHelpers::FitToAnchors(child);
    const RectCorners point = RectTransformHelpers::GetCornersIn(child, parent->transform());
    ExpectNear(point.Min, Vector3(200, -100, 0));
    ExpectNear(point.Max, Vector3(200, -100, 0));
}

TEST_F(RectTransformHelpersTest, RefusesMissingArgumentsAndPlainTransforms) {
    EXPECT_THROW(RectTransformHelpers::GetWorldCorners({}), NullReferenceError);
    EXPECT_THROW(RectTransformHelpers::GetCornersIn({}, parent->transform()), NullReferenceError);
    EXPECT_THROW(RectTransformHelpers::GetCornersIn(child, {}), NullReferenceError);
    EXPECT_THROW(RectTransformHelpers::FitToAnchors({}), NullReferenceError);
    // A plain transform is a valid reference of the wrong kind, so it fails the cast instead of
    // being reported as missing.
    EXPECT_THROW(RectTransformHelpers::FitToAnchors(MakeObject("Plain")->transform()), InvalidCastError);
}

}  // namespace
}  // namespace corvane::testing
