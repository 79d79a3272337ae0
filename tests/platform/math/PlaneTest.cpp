/*
 * Checks rays and planes, which meet in Raycast. A ray keeps a unit direction, so distances along
 * it are in world units. A plane keeps a unit normal and an offset, and dot(normal, point) +
 * distance gives a signed distance that is positive on the side the normal points to.
 */
#include "platform/math/Plane.h"

#include <gtest/gtest.h>

#include "platform/math/Ray.h"

namespace corvane::platform {
namespace {

TEST(PlaneTest, RayNormalisesItsDirection) {
    Ray ray{{1.0f, 2.0f, 3.0f}, {0.0f, 0.0f, 5.0f}};
    EXPECT_EQ(ray.direction(), Vector3::forward());
    // The direction's length of 5 is gone by now: a distance of 2 moves z from 3 to 5, not to 13.
    EXPECT_EQ(ray.GetPoint(2.0f), Vector3(1.0f, 2.0f, 5.0f));
    ray.SetDirection({0.0f, -3.0f, 0.0f});
    EXPECT_EQ(ray.direction(), Vector3::down());
}

TEST(PlaneTest, DistancesSidesAndClosestPoint) {
    Plane plane{Vector3::up() * 3.0f, Vector3{0.0f, 2.0f, 0.0f}};
    EXPECT_EQ(plane.normal, Vector3::up());
    // The offset is minus the dot of the unit normal and the given point, here -2. A point at
    // height 5 is then 5 - 2 = 3 above the plane.
    EXPECT_EQ(plane.distance, -2.0f);
    EXPECT_EQ(plane.GetDistanceToPoint({5.0f, 5.0f, 5.0f}), 3.0f);
    EXPECT_EQ(plane.GetDistanceToPoint({5.0f, 1.0f, 5.0f}), -1.0f);
    EXPECT_TRUE(plane.GetSide({5.0f, 5.0f, 5.0f}));
    // A point on the plane is not on its positive side, and so it shares a side with the origin,
    // which lies at -2.
    EXPECT_FALSE(plane.GetSide({0.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(plane.SameSide({0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(plane.ClosestPointOnPlane({5.0f, 5.0f, 5.0f}), Vector3(5.0f, 2.0f, 5.0f));

    Plane flipped = plane.flipped();
    EXPECT_EQ(flipped.normal, Vector3::down());
    EXPECT_FALSE(flipped.GetSide({5.0f, 5.0f, 5.0f}));

    // Moving the plane up by one moves the points on it.
    EXPECT_EQ(Plane::Translate(plane, {7.0f, 1.0f, 0.0f}).GetDistanceToPoint({0.0f, 3.0f, 0.0f}), 0.0f);

    // The order of the points sets the normal, here the cross product of forward and right, which
    // is up. Swapping two points would flip it.
    Plane throughPoints{Vector3::zero(), Vector3::forward(), Vector3::right()};
    EXPECT_EQ(throughPoints.normal, Vector3::up());
    EXPECT_EQ(throughPoints.distance, 0.0f);
}

TEST(PlaneTest, Raycast) {
    Plane plane{Vector3::up(), Vector3{0.0f, 2.0f, 0.0f}};
    struct Case {
        Ray ray;
        bool hit = false;
        float enter = 0.0f;
    };
    // The slanted ray's unit direction drops 1 / sqrt(2) per unit of travel, so falling 3 takes 3
    // * sqrt(2) = 4.2426.
    const Case cases[] = {
        {{{0.0f, 5.0f, 0.0f}, Vector3::down()}, true, 3.0f},
        {{{0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 1.0f}}, true, 4.2426405f},
        {{{0.0f, 5.0f, 0.0f}, Vector3::up()}, false, -3.0f},    // plane behind the ray
        {{{0.0f, 5.0f, 0.0f}, Vector3::right()}, false, 0.0f},  // parallel
    };
    for (const Case& c : cases) {
        // The odd starting value shows that Raycast writes the distance on misses as well:
        // negative when the plane is behind, 0 when parallel.
        float enter = 99.0f;
        EXPECT_EQ(plane.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-5f);
    }
}

}  // namespace
}  // namespace corvane::platform
