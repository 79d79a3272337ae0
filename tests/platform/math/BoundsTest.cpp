/*
 * Checks an axis-aligned box that is built from a centre and a full size but stores a centre and
 * half-size extents. The tests cover conversion between those forms, growth by points, boxes and
 * amounts, and overlap, nearest-point and ray queries. Points on a face belong to the box, so
 * touching and grazing count as hits. Each test starts from the same box, size (2, 4, 6) at the
 * origin, whose x faces lie at -1 and 1.
 */
#include "platform/math/Bounds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace corvane::platform {
namespace {

TEST(BoundsTest, SizeMinMaxAndContains) {
    Bounds b{Vector3::zero(), {2.0f, 4.0f, 6.0f}};
    EXPECT_EQ(b.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.min(), Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(b.max(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.size(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_TRUE(b.Contains({1.0f, 2.0f, 3.0f}));  // the surface counts
    EXPECT_FALSE(b.Contains({1.01f, 0.0f, 0.0f}));

    b.SetMinMax({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.center, Vector3(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.extents, Vector3(2.0f, 1.0f, 1.0f));
}

TEST(BoundsTest, EncapsulateAndExpandGrow) {
    Bounds b{Vector3::zero(), {2.0f, 4.0f, 6.0f}};
    b.Encapsulate(Vector3{3.0f, 0.0f, 0.0f});
    // Reaching x = 3 stretches the x range from -1..1 to -1..3, so the centre shifts to 1 and the
    // x extent becomes 2. The other axes already hold the point.
    EXPECT_EQ(b.center, Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.extents, Vector3(2.0f, 2.0f, 3.0f));
    b.Encapsulate(Bounds{{0.0f, 10.0f, 0.0f}, {2.0f, 2.0f, 2.0f}});
    // The added box spans y 9..11 and stays within the current x and z ranges, so only max y
    // moves, from 2 to 11.
    EXPECT_EQ(b.min(), Vector3(-1.0f, -2.0f, -3.0f));
    EXPECT_EQ(b.max(), Vector3(3.0f, 11.0f, 3.0f));

    Bounds e{Vector3::zero(), {2.0f, 2.0f, 2.0f}};
    e.Expand(2.0f);
    // The amount is added to the full size, not to each side: 2 + 2 = 4, so every face moves out
    // by 1.
    EXPECT_EQ(e.size(), Vector3(4.0f, 4.0f, 4.0f));
    e.Expand(Vector3{2.0f, 0.0f, 0.0f});
    EXPECT_EQ(e.size(), Vector3(6.0f, 4.0f, 4.0f));
}

TEST(BoundsTest, IntersectsAndClosestPoint) {
    Bounds b{Vector3::zero(), {2.0f, 4.0f, 6.0f}};
    EXPECT_TRUE(b.Intersects({{2.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}}));  // touching
    // The other box now starts at 2.1 - 1 = 1.1, just past the face at x = 1.
    EXPECT_FALSE(b.Intersects({{2.1f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}}));
    EXPECT_EQ(b.ClosestPoint({0.5f, -1.0f, 2.0f}), Vector3(0.5f, -1.0f, 2.0f));
    EXPECT_EQ(b.ClosestPoint({5.0f, 0.0f, 0.0f}), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.ClosestPoint({5.0f, 5.0f, -5.0f}), Vector3(1.0f, 2.0f, -3.0f));
    // The nearest point is (1, 0, 0), and the gap of 4 is squared.
    EXPECT_EQ(b.SqrDistance({5.0f, 0.0f, 0.0f}), 16.0f);
}

TEST(BoundsTest, IntersectRay) {
    Bounds b{Vector3::zero(), {2.0f, 4.0f, 6.0f}};
    struct Case {
        Ray ray;
        bool hit = false;
        float distance = 0.0f;
    };
    // Distances are measured along the normalised direction. The diagonal ray needs 4 units of x
    // to reach the face at -1, which is 4 * sqrt(2) of travel, and it arrives at y = -1, inside
    // -2..2.
    const Case cases[] = {
        {{{-5.0f, 0.0f, 0.0f}, Vector3::right()}, true, 4.0f},
        {{{-5.0f, -5.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, true, 4.0f * std::sqrt(2.0f)},
        {{Vector3::zero(), Vector3::right()}, true, -1.0f},  // starting inside: negative entry distance
        {{{-5.0f, 0.0f, 0.0f}, Vector3::left()}, false, 0.0f},
        {{{-5.0f, 3.0f, 0.0f}, Vector3::right()}, false, 0.0f},  // parallel to the y faces, outside them
        {{{-5.0f, 2.0f, 0.0f}, Vector3::right()}, true, 4.0f},   // grazing the top face
    };
    for (const Case& c : cases) {
        float distance = 0.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit);
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
        // The distance is compared only for hits; what a miss leaves in it is not part of the
        // contract tested here.
        if (c.hit) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace corvane::platform
