/*
 * Checks the edge arithmetic of Rect and its point and overlap tests against small numbers worked
 * out by hand. A Rect is given as x, y, width and height, and a negative size makes it inverted.
 * The point and overlap tests count an inverted one only when a flag is passed.
 */
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

namespace corvane::platform {
namespace {

TEST(RectTest, EdgesAndDerivedPoints) {
    Rect r{1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(r.xMax(), 4.0f);
    EXPECT_EQ(r.yMax(), 6.0f);
    EXPECT_EQ(r.center(), Vector2(2.5f, 4.0f));
    EXPECT_EQ(r.min(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(r.max(), Vector2(4.0f, 6.0f));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), r);

    r.SetXMin(0.0f);  // the opposite edge stays
    EXPECT_EQ(r, Rect(0.0f, 2.0f, 4.0f, 4.0f));
    r.SetYMax(10.0f);
    EXPECT_EQ(r, Rect(0.0f, 2.0f, 4.0f, 8.0f));
    r.SetCenter({0.0f, 0.0f});  // the size stays
    EXPECT_EQ(r, Rect(-2.0f, -4.0f, 4.0f, 8.0f));
}

TEST(RectTest, ContainsIncludesMinimumEdgesOnly) {
    Rect r{1.0f, 2.0f, 3.0f, 4.0f};
    // Spans the same area as r from the opposite corner: x runs from 4 down to 1 and y from 6 down
    // to 2. With the flag set, the included corner is therefore (4, 6), while (1, 2) falls
    // outside.
    Rect inverted{4.0f, 6.0f, -3.0f, -4.0f};
    struct Case {
        Vector2 point;
        bool inside = false;
        bool insideInverted = false;
    };
    const Case cases[] = {
        {{1.0f, 2.0f}, true, false},  {{4.0f, 6.0f}, false, true},  {{3.9f, 5.9f}, true, true},
        {{0.9f, 3.0f}, false, false}, {{2.0f, 6.5f}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
        EXPECT_FALSE(inverted.Contains(c.point));
        EXPECT_EQ(inverted.Contains(Vector3(c.point.x, c.point.y, 7.0f), true), c.insideInverted);
    }
}

TEST(RectTest, OverlapsNeedsSharedArea) {
    Rect r{0.0f, 0.0f, 2.0f, 2.0f};
    EXPECT_TRUE(r.Overlaps({1.0f, 1.0f, 2.0f, 2.0f}));
    EXPECT_FALSE(r.Overlaps({2.0f, 0.0f, 2.0f, 2.0f}));  // touching edges
    // Covers 1 to 3 on both axes, so it shares the square from 1 to 2 with r once the flag is set.
    Rect inverted{3.0f, 3.0f, -2.0f, -2.0f};
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

}  // namespace
}  // namespace corvane::platform
