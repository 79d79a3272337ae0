/*
 * Checks the rectangle arithmetic of a child placed inside a 400 x 200 parent. Anchors pick
 * fractions of the parent rect, the size delta is added to the span between them, and the pivot
 * decides where the local origin lies in the result. The tests set these inputs and compare the
 * derived rect, offsets, local position and world corners with values worked out by hand.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// Compares with a tolerance of 1e-4 per axis, since offsets are derived through several float
// steps.
void ExpectVec(const Vector2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
}

class UiRectTransformTest : public testing::EngineFixture {
protected:
    Ref<RectTransform> parent = MakeComponent<RectTransform>("Panel");
    Ref<RectTransform> child;

    // The child keeps its initial layout here, which is 100 x 100 and centred on the parent; the
    // scaled corners test relies on that size.
    void SetUp() override {
        parent->SetSizeDelta(Vector2(400, 200));
        child = MakeObject("Item", parent->gameObject())->AddComponent<RectTransform>();
    }
};

TEST_F(UiRectTransformTest, RectFollowsAnchorsSizeAndPivot) {
    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(1, 0.5f));
    child->SetSizeDelta(Vector2(-20, 10));
    child->SetPivot(Vector2(0, 1));
    // Width is 400 * (1 - 0) - 20 = 380 and height is 200 * (0.5 - 0) + 10 = 110. With the pivot
    // at the top left, the rect runs right from x 0 and down to y -110.
    const Rect rect = child->rect();
    EXPECT_FLOAT_EQ(rect.width, 380.0f);
    EXPECT_FLOAT_EQ(rect.height, 110.0f);
    EXPECT_FLOAT_EQ(rect.x, 0.0f);
    EXPECT_FLOAT_EQ(rect.y, -110.0f);
}

TEST_F(UiRectTransformTest, AnchoredPositionIsRelativeToTheAnchorReferencePoint) {
    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(0, 0));
    child->SetAnchoredPosition(Vector2(10, 20));
    // Parent rect starts at (-200, -100) around its centred pivot.
    EXPECT_EQ(child->transform()->localPosition(), Vector3(-190, -80, 0));
    ExpectVec(child->anchoredPosition(), 10, 20);
}

struct OffsetCase {
    Vector2 pivot;
    Vector2 newOffsetMin;
    Vector2 newOffsetMax;
    Vector2 expectedSize;
    Vector2 expectedPosition;
};

// An offset is the distance from an anchor to the matching edge, so changing one edge alters both
// size and position, by shares that depend on the pivot.
TEST_F(UiRectTransformTest, OffsetSettersMoveOnlyTheirEdge) {
    const OffsetCase cases[] = {
        // pivot centre: moving the left/bottom edge shifts the centre by half the change
        {{0.5f, 0.5f}, {-60, -40}, {50, 50}, {110, 90}, {-5, 5}},
        // pivot bottom-left: min edge moves the position fully, max edge only the size
        {{0, 0}, {-10, 0}, {100, 120}, {110, 120}, {-10, 0}},
        // pivot top-right: max edge moves the position fully
        {{1, 1}, {-100, -100}, {20, 0}, {120, 100}, {20, 0}},
    };
    for (const auto& c : cases) {
        child->SetPivot(c.pivot);
        child->SetSizeDelta(Vector2(100, 100));
        // Places the 100 x 100 rect so that its edges sit at -50 and 50 whatever the pivot. For
        // pivot (1, 1) the position is 1 * 100 - 50 = 50 on both axes.
        child->SetAnchoredPosition(Vector2(c.pivot.x * 100 - 50, c.pivot.y * 100 - 50));
        ExpectVec(child->offsetMin(), -50, -50);
        ExpectVec(child->offsetMax(), 50, 50);
        child->SetOffsetMin(c.newOffsetMin);
        child->SetOffsetMax(c.newOffsetMax);
        ExpectVec(child->offsetMin(), c.newOffsetMin.x, c.newOffsetMin.y);
        ExpectVec(child->offsetMax(), c.newOffsetMax.x, c.newOffsetMax.y);
        ExpectVec(child->sizeDelta(), c.expectedSize.x, c.expectedSize.y);
        ExpectVec(child->anchoredPosition(), c.expectedPosition.x, c.expectedPosition.y);
    }
}

TEST_F(UiRectTransformTest, ZeroOffsetsFitTheAnchors) {
    child->SetAnchorMin(Vector2(0, 0));
    child->SetAnchorMax(Vector2(1, 1));
    // Gives the child a stray position first, to show that zero offsets override it.
    child->SetAnchoredPosition(Vector2(13, -7));
    child->SetOffsetMin(Vector2::zero());
    child->SetOffsetMax(Vector2::zero());
    EXPECT_FLOAT_EQ(child->rect().width, 400.0f);
    EXPECT_FLOAT_EQ(child->rect().height, 200.0f);
    const auto corners = child->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(-200, -100, 0));
    EXPECT_EQ(corners[2], Vector3(200, 100, 0));
}

// Both anchors sit on the parent's top right corner, so the child moves with that corner and keeps
// its size, which leaves the grandchild undisturbed.
TEST_F(UiRectTransformTest, ChildrenKeepTheirAnchoredPositionWhenTheParentResizes) {
    child->SetAnchorMin(Vector2(1, 1));
    child->SetAnchorMax(Vector2(1, 1));
    child->SetAnchoredPosition(Vector2(-10, -10));
    auto grandchild = MakeObject("Label", child->gameObject())->AddComponent<RectTransform>();
    grandchild->SetAnchoredPosition(Vector2(3, 4));

    parent->SetSizeDelta(Vector2(600, 300));
    ExpectVec(child->anchoredPosition(), -10, -10);
    // The 600 x 300 parent has its top right corner at (300, 150); adding (-10, -10) gives (290,
    // 140).
    EXPECT_EQ(child->transform()->localPosition(), Vector3(290, 140, 0));
    ExpectVec(grandchild->anchoredPosition(), 3, 4);
}

TEST_F(UiRectTransformTest, CornersAndPointsGoThroughTheTransform) {
    child->transform()->SetLocalScale(Vector3(2, 2, 1));
    const auto corners = child->GetWorldCorners();
    // A half size of 50 scaled by 2 gives 100. Corners run clockwise from the bottom left: 0
    // bottom left, 1 top left, 2 top right, 3 bottom right.
    EXPECT_EQ(corners[0], Vector3(-100, -100, 0));
    EXPECT_EQ(corners[1], Vector3(-100, 100, 0));
    EXPECT_EQ(corners[3], Vector3(100, -100, 0));
    EXPECT_EQ(child->InverseTransformPoint(Vector3(100, 100, 0)), Vector3(50, 50, 0));
    EXPECT_TRUE(child->IsChildOf(*parent->transform()));
}

TEST_F(UiRectTransformTest, FromATransformWithoutARectIsAnInvalidCast) {
    EXPECT_EQ(RectTransform::From(child->transform()), child);
    EXPECT_THROW(RectTransform::From(MakeObject("Plain")->transform()), InvalidCastError);
}

}  // namespace
}  // namespace corvane::platform
