/*
 * Checks the physics queries against scenes whose answers can be worked out by hand, and against
 * each other where the scene is random. A test places colliders through the Make helpers, casts or
 * overlaps through the static Physics calls, then compares names, distances, points and normals.
 * Most geometry sits on a coordinate axis, so an expected distance is the centre minus the half
 * size, less the sphere's radius for a sphere cast. Many tests move, disable or relayer a collider
 * between queries, so the statements within a test depend on their order.
 */
#include "platform/physics/Physics.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <random>
#include <set>

#include "platform/core/Instantiate.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::Collider;
using platform::Physics;
using platform::Quaternion;
using platform::QueryTriggerInteraction;
using platform::Ray;
using platform::RaycastHit;
using platform::Ref;
using platform::Vector3;

// An absolute tolerance in world units. Floats near 10 are about 1e-6 apart, so this leaves room
// for accumulated rounding while still catching a wrong face or radius.
constexpr float kTolerance = 1e-4f;

// Compares each component separately and without stopping the test, so one failure still shows the
// others. A failure is reported at these lines, which is why callers that loop add a SCOPED_TRACE.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PhysicsQueryTest : public EngineFixture {};

TEST_F(PhysicsQueryTest, RaycastReportsTheNearestHitOfEachShape) {
    struct Case {
        const char* name;
        Vector3 origin;
        Vector3 direction;
        float distance;
        Vector3 point;
        Vector3 normal;
    };
    MakeBox("Box", {0, 0, 10}, {2, 2, 2});
    // Turned by 45 degrees about y, the box points an edge at the origin. Its half diagonal in the
    // xz plane is sqrt(2), so a ray along x meets it at 10 - sqrt(2). The two faces sharing that
    // edge tie there, and the table expects the normal of the one facing -x and -z.
    MakeBox("Turned", {10, 0, 0}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));
    MakeSphere("Ball", {0, 10, 0}, 1.5f);
    MakeCapsule("Pill", {-10, 0, 0}, 0.5f, 3.0f);
    const float diagonal = std::sqrt(2.0f);
    // The second row's direction has length 3 but still expects 9, from z = 20 to the face at 11:
    // distances are in world units, not multiples of the direction. The capsule's height of 3
    // includes its caps, so its top is at y = 1.5, and its cylinder covers y from -1 to 1, which
    // holds the sideways ray at 0.7.
    const Case cases[] = {
        {"Box", {0, 0, 0}, {0, 0, 1}, 9.0f, {0, 0, 9}, {0, 0, -1}},
        {"Box", {0.5f, 0.5f, 20}, {0, 0, -3}, 9.0f, {0.5f, 0.5f, 11}, {0, 0, 1}},
        {"Turned", {0, 0, 0}, {1, 0, 0}, 10.0f - diagonal, {10.0f - diagonal, 0, 0}, Vector3(-1, 0, -1).normalized()},
        {"Ball", {0, 0, 0}, {0, 1, 0}, 8.5f, {0, 8.5f, 0}, {0, -1, 0}},
        // Straight down onto the capsule's upper cap, then sideways onto its cylinder.
        {"Pill", {-10, 10, 0}, {0, -1, 0}, 8.5f, {-10, 1.5f, 0}, {0, 1, 0}},
        {"Pill", {-5, 0.7f, 0}, {-1, 0, 0}, 4.5f, {-9.5f, 0.7f, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hit for each case keeps one row's result from satisfying the next. The ASSERT
        // below must come first, because a miss leaves no collider to take a name from.
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit));
        EXPECT_EQ(hit.collider()->name(), c.name);
        EXPECT_NEAR(hit.distance, c.distance, kTolerance);
        ExpectNear(hit.point, c.point);
        ExpectNear(hit.normal, c.normal);
        // Boxes, spheres and capsules have no triangles or texture coordinates, so these fields
        // must hold their neutral values.
        EXPECT_EQ(hit.triangleIndex, -1);
        EXPECT_EQ(hit.textureCoord, platform::Vector2());
        // With no Rigidbody involved, the hit's transform is that of the collider's own object.
        // HitsNameTheRigidbodyOfCompoundColliders covers the other case.
        EXPECT_EQ(hit.transform()->gameObject()->name(), c.name);
    }
}

TEST_F(PhysicsQueryTest, RaycastHonoursDistanceDirectionAndOrigin) {
    auto near = MakeBox("Near", {0, 0, 5}, {2, 2, 2});
    MakeBox("Far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // Near's front face is at 5 - 1 = 4. A range of 3.9 falls short, while 4.0 reaches it exactly,
    // so the maximum distance is inclusive.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3.9f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero(), hit)) << "a zero direction hits nothing";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // From inside Near, Near is not hit but Far is.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Far");
    EXPECT_NEAR(hit.distance, 4.0f, kTolerance);
    // The single-collider ray follows the same rule as the scene query: a ray starting inside a
    // shape does not hit it, not even on the way out.
    EXPECT_FALSE(near->Raycast(Ray({0, 0, 5}, {0, 0, 1}), hit, 100.0f)) << "one-collider ray from inside";
}

TEST_F(PhysicsQueryTest, LayerMasksAndTriggerInteractionFilterHits) {
    // The trigger's face at z = 4 hides the solid's face at z = 9. Whichever name comes back
    // therefore tells whether the trigger was filtered out.
    auto solid = MakeBox("Solid", {0, 0, 10}, {2, 2, 2});
    auto trigger = MakeBox("Trigger", {0, 0, 5}, {2, 2, 2});
    trigger->SetIsTrigger(true);
    solid->gameObject()->SetLayer(8);

    struct Case {
        bool globalFlag;
        QueryTriggerInteraction interaction;
        int mask;
        const char* expected;
    };
    // The first two rows show UseGlobal following the global flag. The next two set the flag to
    // the opposite of the explicit interaction, which must win. The last three add a single-layer
    // mask: with only layer 0 and triggers ignored, nothing remains to hit.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, Physics::kDefaultRaycastLayers, "Trigger"},
        {false, QueryTriggerInteraction::UseGlobal, Physics::kDefaultRaycastLayers, "Solid"},
        {false, QueryTriggerInteraction::Collide, Physics::kDefaultRaycastLayers, "Trigger"},
        {true, QueryTriggerInteraction::Ignore, Physics::kDefaultRaycastLayers, "Solid"},
        {true, QueryTriggerInteraction::Collide, 1 << 8, "Solid"},
        {true, QueryTriggerInteraction::Collide, 1 << 0, "Trigger"},
        {true, QueryTriggerInteraction::Ignore, 1 << 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " mask " + std::to_string(c.mask));
        Physics::SetQueriesHitTriggers(c.globalFlag);
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, c.mask, c.interaction);
        // The collider is read only when the cast hit, so a miss becomes an empty name and can be
        // compared like any other row.
        EXPECT_EQ(any ? hit.collider()->name() : std::string(), c.expected);
    }
    // The Ignore Raycast layer is outside the default mask.
    Physics::SetQueriesHitTriggers(true);
    solid->gameObject()->SetLayer(2);
    trigger->gameObject()->SetLayer(2);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, Physics::kAllLayers));
}

TEST_F(PhysicsQueryTest, RaycastAllAndNonAllocReportEveryColliderOnce) {
    for (int i = 0; i < 200; ++i) {
        // Box i has its front face at 1.5 + 2i. A range of 20 therefore reaches i = 0 to 9, ten
        // boxes, and a range of 11 reaches i = 0 to 4, five boxes.
        MakeBox("Box" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(i)}, {1, 1, 1});
    }
    const Ray ray({0, 0, 0}, {0, 0, 1});
    const std::vector<RaycastHit> all = Physics::RaycastAll(ray, Physics::kInfinity);
    EXPECT_EQ(all.size(), 200u);
    std::set<std::string> names;
    for (const auto& hit : all) {
        names.insert(hit.collider()->name());
    }
    // Together with the size check above, 200 distinct names prove that no box is reported twice
    // in place of another.
    EXPECT_EQ(names.size(), 200u);
    EXPECT_EQ(Physics::RaycastAll(ray, 20.0f).size(), 10u);

    std::array<RaycastHit, 128> buffer;
    // There are more hits than slots, so the count returned is the buffer's size and not the
    // number of colliders on the ray. The largest finite float is used as the range here, and must
    // work as well as kInfinity.
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, buffer, std::numeric_limits<float>::max()), 128);
    for (const auto& hit : buffer) {
        EXPECT_TRUE(hit.collider());
    }
    std::array<RaycastHit, 16> small;
    // A marker no query could produce, since distances are not negative. It shows that the last
    // slot is left untouched when only five are filled.
    small[15].distance = -7.0f;
    EXPECT_EQ(Physics::RaycastNonAlloc(ray, small, 11.0f), 5);
    EXPECT_FALSE(small[5].collider()) << "slots past the count keep their old contents";
    EXPECT_EQ(small[15].distance, -7.0f);
}

// A crowded cluster of shapes, some stacked exactly on one another (equal distances), some triggers, some on
// layer 8: the nearest hit of a cast is the first hit of the all-hits cast at the least distance, for every
// filter, and no collider is nearer along the ray than that.
TEST_F(PhysicsQueryTest, TheNearestHitIsTheFirstOfTheAllHitsCastAtTheLeastDistance) {
    // The fixed seed repeats the same draws on each run, so a failure can be reproduced.
    std::mt19937 random(77);
    std::uniform_real_distribution<float> place(-6.0f, 6.0f);
    std::uniform_real_distribution<float> size(0.3f, 2.0f);
    std::vector<Ref<Collider>> colliders;
    for (int i = 0; i < 150; ++i) {
        const Vector3 at(place(random), place(random), place(random));
        const std::string name = "C" + std::to_string(i);
        Ref<Collider> collider;
        switch (i % 3) {
            case 0:
                collider = MakeBox(name, at, {size(random), size(random), size(random)},
                                   Quaternion::Euler(30.0f * place(random), 30.0f * place(random), 0.0f));
                break;
            case 1:
                collider = MakeSphere(name, at, 0.5f * size(random));
                break;
            default:
                collider = MakeCapsule(name, at, 0.3f * size(random), 2.0f * size(random), i % 2);
                break;
        }
        collider->SetIsTrigger(i % 7 == 0);
        collider->gameObject()->SetLayer(i % 5 == 0 ? 8 : 0);
        colliders.push_back(collider);
        // Both twins have the same pose and size, so a ray that meets one meets the other at
        // exactly the same distance. They stay solid and on the default layer, which keeps these
        // ties visible to the first two filters.
        if (i % 10 == 0) {
            colliders.push_back(MakeBox(name + "Twin", at, {1, 1, 1}));
            colliders.push_back(MakeBox(name + "Twin2", at, {1, 1, 1}));
        }
    }
    std::vector<Ray> rays;
    for (int i = 0; i < 120; ++i) {
        // Origins lie on a sphere of radius 15. Centres are at most 6 * sqrt(3), about 10.4, from
        // the middle and no shape reaches more than 2 beyond its centre, so no ray or swept sphere
        // starts inside a collider. The range of 40 also passes the far side of the cluster.
        const Vector3 from = Vector3(place(random), place(random), place(random)).normalized() * 15.0f;
        // The target lies within 1.8 of the middle on each axis, which sends the rays through the
        // crowd. The direction is left unnormalized, as the queries accept any length.
        rays.emplace_back(from, Vector3(0.3f * place(random), 0.3f * place(random), 0.3f * place(random)) - from);
    }
    const std::pair<QueryTriggerInteraction, int> filters[] = {
        {QueryTriggerInteraction::UseGlobal, Physics::kDefaultRaycastLayers},
        {QueryTriggerInteraction::Ignore, Physics::kAllLayers},
        {QueryTriggerInteraction::Collide, 1 << 8},
    };
    auto firstNearest = [](const std::vector<RaycastHit>& all) {
        const RaycastHit* best = nullptr;
        for (const RaycastHit& hit : all) {
            // The strict comparison keeps the earlier hit when distances are equal. Using <= would
            // pick the last of a tie and contradict the rule being tested.
            best = best == nullptr || hit.distance < best->distance ? &hit : best;
        }
        return best;
    };
    int ties = 0;
    for (const auto& [interaction, mask] : filters) {
        for (const Ray& ray : rays) {
            // A radius of 0 selects the ray functions and 0.25 the sphere functions, so both
            // families go through the same comparison.
            for (const float radius : {0.0f, 0.25f}) {
                const std::vector<RaycastHit> all = radius == 0.0f
                                                        ? Physics::RaycastAll(ray, 40.0f, mask, interaction)
                                                        : Physics::SphereCastAll(ray, radius, 40.0f, mask, interaction);
                RaycastHit hit;
                const bool any = radius == 0.0f ? Physics::Raycast(ray, hit, 40.0f, mask, interaction)
                                                : Physics::SphereCast(ray, radius, hit, 40.0f, mask, interaction);
                const RaycastHit* expected = firstNearest(all);
                ASSERT_EQ(any, expected != nullptr);
                if (expected == nullptr) {
                    continue;
                }
                EXPECT_EQ(hit.collider(), expected->collider());
                // Exact equality is intended: the nearest-hit and all-hits casts must arrive at
                // the same float, or ties could be settled differently in each.
                EXPECT_EQ(hit.distance, expected->distance);
                // Adds 1 when more than one hit shares the least distance, and 0 otherwise.
                // Without such rays the tie rule would go unexercised, so the check after the
                // loops requires at least one.
                ties += std::count_if(all.begin(), all.end(),
                                      [&](const RaycastHit& h) { return h.distance == expected->distance; }) > 1;
            }
        }
    }
    EXPECT_GT(ties, 0) << "the scene must hold equal-distance hits";

    // The full walk itself misses nothing: no collider, asked on its own, is nearer.
    for (const Ray& ray : rays) {
        const RaycastHit* nearest = nullptr;
        // All layers and triggers are let in, because the loop below asks each collider directly,
        // with neither a mask nor a trigger setting.
        const std::vector<RaycastHit> all =
            Physics::RaycastAll(ray, 40.0f, Physics::kAllLayers, QueryTriggerInteraction::Collide);
        nearest = firstNearest(all);
        for (const Ref<Collider>& collider : colliders) {
            RaycastHit own;
            if (collider->Raycast(ray, own, 40.0f)) {
                ASSERT_NE(nearest, nullptr);
                // Only a hit that is nearer by more than rounding counts as missed. The comparison
                // is one-sided, since most colliders on a ray lie behind the nearest.
                EXPECT_LE(nearest->distance, own.distance + kTolerance);
            }
        }
    }
}

// Multi-result queries report colliders in the order they joined the world, however the tree under them has been
// reshaped; a full buffer keeps the first of that order, and equal nearest hits go to the first of it as well.
TEST_F(PhysicsQueryTest, MultiResultQueriesReportCollidersInTheOrderTheyJoined) {
    // Twenty boxes on the z axis, created in another order than their distances, among a crowd off the axis.
    std::vector<Ref<BoxCollider>> onAxis;
    // The expected answer of each query: names in join order. It must be updated whenever a box
    // leaves and rejoins.
    std::vector<std::string> joined;
    std::mt19937 random(5);
    std::vector<int> slots(20);
    std::iota(slots.begin(), slots.end(), 0);
    std::shuffle(slots.begin(), slots.end(), random);
    std::uniform_real_distribution<float> far(60.0f, 120.0f);
    for (int i = 0; i < 20; ++i) {
        joined.push_back("A" + std::to_string(i));
        // Centres run from z = 3 to 41 in shuffled order, so join order and distance order differ
        // and a result sorted by distance would fail. The crowd keeps at least 60 from the axis on
        // x and y, out of reach of the queries below.
        onAxis.push_back(MakeBox(joined.back(), {0, 0, 3.0f + 2.0f * static_cast<float>(slots[i])}, {1, 1, 1}));
        for (int j = 0; j < 10; ++j) {
            MakeBox("Crowd", {far(random), far(random), far(random)}, {1, 1, 1});
        }
    }
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto names = [](const auto& hits) {
        std::vector<std::string> out;
        for (const auto& hit : hits) {
            out.push_back(hit.collider()->name());
        }
        return out;
    };
    auto colliderNames = [](const auto& colliders) {
        std::vector<std::string> out;
        for (const auto& collider : colliders) {
            out.push_back(collider->name());
        }
        return out;
    };
    // Puts queries with different result types behind one signature that returns names. The
    // lambdas capture the locals by reference and so must not outlive this test.
    struct Query {
        const char* name;
        bool buffered;  // run's argument is the size of its buffer
        std::function<std::vector<std::string>(std::size_t buffer)> run;
    };
    const Query queries[] = {
        {"RaycastAll", false, [&](std::size_t) { return names(Physics::RaycastAll(ray, 100.0f)); }},
        {"SphereCastAll", false, [&](std::size_t) { return names(Physics::SphereCastAll(ray, 0.25f, 100.0f)); }},
        {"RaycastNonAlloc", true,
         [&](std::size_t size) {
             std::vector<RaycastHit> buffer(size);
             // Shrinks the buffer to the count returned, so that naming the hits does not touch
             // empty slots.
             buffer.resize(static_cast<std::size_t>(Physics::RaycastNonAlloc(ray, buffer, 100.0f)));
             return names(buffer);
         }},
        {"OverlapSphere", false,
         [&](std::size_t) {
             return colliderNames(Physics::OverlapSphere({0, 0, 22}, 21.0f));
         }},
        {"OverlapSphereNonAlloc", true,
         [&](std::size_t size) {
             std::vector<Ref<Collider>> buffer(size);
             buffer.resize(static_cast<std::size_t>(Physics::OverlapSphereNonAlloc({0, 0, 22}, 21.0f, buffer)));
             return colliderNames(buffer);
         }},
        {"CollidersInBounds", false,
         [&](std::size_t) {
             std::vector<const platform::ColliderEntry*> found;
             // The second argument is the full size, so this covers z from 1 to 43, as does the
             // overlap sphere of radius 21 about z = 22. Both hold the boxes, which span 2.5 to
             // 41.5.
             platform::PhysicsWorld::Current().CollidersInBounds(platform::Bounds({0, 0, 22}, {2, 2, 42}), found);
             std::vector<std::string> out;
             for (const auto* entry : found) {
                 out.push_back(entry->collider->name());
             }
             return out;
         }},
    };
    // A full ray buffer keeps the five nearest boxes (a sensor must not miss its first obstacle), a full overlap
    // buffer the first five to have joined; both in join order.
    auto nearestFive = [&] {
        std::vector<std::pair<float, int>> byDistance;
        for (int i = 0; i < static_cast<int>(onAxis.size()); ++i) {
            byDistance.emplace_back(onAxis[i]->transform()->position().z, i);
        }
        std::sort(byDistance.begin(), byDistance.end());
        std::vector<std::string> kept;
        for (int k = 0; k < 5; ++k) {
            kept.push_back(onAxis[byDistance[k].second]->name());
        }
        std::vector<std::string> out;
        std::copy_if(joined.begin(), joined.end(), std::back_inserter(out),
                     [&](const std::string& name) { return std::find(kept.begin(), kept.end(), name) != kept.end(); });
        return out;
    };
    auto expectJoinOrder = [&](const char* when) {
        SCOPED_TRACE(when);
        const std::vector<std::string> firstFive(joined.begin(), joined.begin() + 5);
        for (const Query& query : queries) {
            SCOPED_TRACE(query.name);
            // 64 slots exceed the twenty boxes, so each query must return all of them. The run
            // with 5 overflows the buffered queries, while the others ignore the argument and
            // still return everything.
            EXPECT_EQ(query.run(64), joined);
            const bool isRay = std::string(query.name) == "RaycastNonAlloc";
            EXPECT_EQ(query.run(5), !query.buffered ? joined : isRay ? nearestFive() : firstFive);
        }
    };
    expectJoinOrder("as created");

    // Boxes trade places along the axis and more join off it: the tree is reshaped, the order is not.
    for (int i = 0; i < 20; i += 2) {
        const Vector3 a = onAxis[i]->transform()->position();
        onAxis[i]->transform()->SetPosition(onAxis[i + 1]->transform()->position());
        onAxis[i + 1]->transform()->SetPosition(a);
    }
    for (int j = 0; j < 300; ++j) {
        MakeBox("Late", {far(random), far(random), far(random)}, {1, 1, 1});
    }
    Tick(3, 0.02f);
    expectJoinOrder("after moves");

    // A collider that leaves and joins again comes after every one that stayed.
    onAxis[0]->SetEnabled(false);
    onAxis[0]->SetEnabled(true);
    // A0 moves from the front to the back of the expected order, giving A1 to A19 and then A0, to
    // match its leaving and rejoining above.
    std::rotate(joined.begin(), joined.begin() + 1, joined.end());
    expectJoinOrder("after rejoining");

    // Equal nearest hits go to the first to have joined, for rays and spheres alike.
    std::vector<Ref<BoxCollider>> twins;
    for (const char* name : {"T0", "T1", "T2"}) {
        // The front faces are at z = 1, ahead of the nearest axis box at 2.5, so the twins compete
        // only with each other.
        twins.push_back(MakeBox(name, {0, 0, 1.5f}, {1, 1, 1}));
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "T0");
    ASSERT_TRUE(Physics::SphereCast(ray, 0.25f, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "T0");
    // Re-enabling puts T0 last in join order. T1 is now the earliest of the three, although
    // nothing has moved.
    twins[0]->SetEnabled(false);
    twins[0]->SetEnabled(true);
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100.0f));
    EXPECT_EQ(hit.collider()->name(), "T1");
}

TEST_F(PhysicsQueryTest, SphereCastFindsFacesEdgesAndSkipsWhatItStartsIn) {
    MakeBox("Box", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // The sphere's centre stops one radius before the face: 9 - 0.5 = 8.5. The reported point is
    // the contact on the box, not the centre.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 8.5f, kTolerance);
    ExpectNear(hit.point, {0, 0, 9});
    ExpectNear(hit.normal, {0, 0, -1});
    // Passing beside the box's edge at x = 1: the sphere touches the edge where its centre is 0.5 from it.
    ASSERT_TRUE(Physics::SphereCast({1.3f, 0, 0}, 0.5f, {0, 0, 1}, hit));
    // The centre passes 0.3 beside the edge, so it is 0.5 from it when sqrt(0.25 - 0.09) = 0.4
    // short of z = 9, a distance of 8.6. At x = 1.6 the gap is 0.6, more than the radius, and the
    // sphere passes by.
    EXPECT_NEAR(hit.distance, 9.0f - std::sqrt(0.25f - 0.09f), kTolerance);
    ExpectNear(hit.point, {1, 0, 9});
    EXPECT_FALSE(Physics::SphereCast({1.6f, 0, 0}, 0.5f, {0, 0, 1}, hit));
    // The centre is 0.2 from the face, less than the radius. A collider overlapped at the start is
    // skipped rather than reported at distance 0.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 8.8f}, 0.5f, {0, 0, 1}, hit)) << "starts overlapping the box";

    MakeSphere("Ball", {0, 0, 20}, 1.0f);
    const auto all = Physics::SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_EQ(all.size(), 2u);
    for (const auto& one : all) {
        // The all-hits cast continues through the box. The ball's near side is at 19, so the
        // centre stops at 18.5.
        EXPECT_NEAR(one.distance, one.collider()->name() == "Ball" ? 18.5f : 8.5f, kTolerance);
    }
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingCollidersUpToTheBuffer) {
    for (int i = 0; i < 40; ++i) {
        MakeSphere("Ball" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.25f);
    }
    MakeBox("Far", {0, 10, 0}, {1, 1, 1});
    // Ball i begins at i - 0.25. A radius of 1.25 reaches balls 0 and 1 but not ball 2 at 1.75,
    // which the radius of 1.8 does reach.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.25f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.8f).size(), 3u);
    std::array<Ref<Collider>, 32> buffer;
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({20, 0, 0}, 100.0f, buffer), 32);
    // The box's lower face is at y = 9.5, exactly 0.5 above this centre. Lowering the centre by
    // 0.1 leaves a gap and finds nothing.
    EXPECT_EQ(Physics::OverlapSphere({0, 9.0f, 0}, 0.5f).size(), 1u) << "touching the box's face counts";
    EXPECT_EQ(Physics::OverlapSphere({0, 8.9f, 0}, 0.5f).size(), 0u);
}

TEST_F(PhysicsQueryTest, CollidersFollowTheirTransformsAndLifecycle) {
    auto box = MakeBox("Box", {0, 0, 10}, {2, 2, 2});
    // Folds the hit's name and rounded distance into one string, with "none" for a miss. No Tick
    // comes between the changes and the queries below, so each change must be visible to the very
    // next query.
    auto hitName = [] {
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit)
                   ? hit.collider()->name() + " " + std::to_string(static_cast<int>(std::lround(hit.distance)))
                   : std::string("none");
    };
    EXPECT_EQ(hitName(), "Box 9");
    box->transform()->SetPosition({0, 0, 20});
    EXPECT_EQ(hitName(), "Box 19");

    auto parent = MakeObject("Parent");
    // Passing false keeps the local pose instead of the world pose. The local position is set
    // right after, so the box's centre is at 0 + 5.
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetLocalPosition({0, 0, 5});
    EXPECT_EQ(hitName(), "Box 4");
    parent->transform()->SetPosition({0, 0, 2});
    EXPECT_EQ(hitName(), "Box 6");
    parent->transform()->SetLocalScale({1, 1, 2});
    EXPECT_EQ(hitName(), "Box 10") << "centre at 2 + 5 * 2, half depth 2";
    box->SetSize({2, 2, 4});
    // The size of 4 is doubled by the parent's scale, giving a half depth of 4 about the centre at
    // 12.
    EXPECT_EQ(hitName(), "Box 8");

    parent->SetActive(false);
    EXPECT_EQ(hitName(), "none");
    parent->SetActive(true);
    EXPECT_EQ(hitName(), "Box 8");
    box->SetEnabled(false);
    EXPECT_EQ(hitName(), "none");
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    box->SetEnabled(true);

    auto copy = platform::Instantiate(parent);
    // The copy's box is centred at -20 + 10 = -10, behind the origin. The forward ray still sees
    // only the original, and a ray from z = -100 meets both.
    copy->transform()->SetPosition({0, 0, -20});
    EXPECT_EQ(hitName(), "Box 8");
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, -100}, {0, 0, 1})).size(), 2u);

    platform::Object::Destroy(parent.Get());
    // The count is taken only after a tick, unlike the DestroyImmediate case further down, which
    // is checked at once. The copy does not depend on its source and remains.
    Tick();
    EXPECT_EQ(Physics::RaycastAll(Ray({0, 0, -100}, {0, 0, 1})).size(), 1u);
}

TEST_F(PhysicsQueryTest, ANonFinitePoseTakesAColliderOutUntilItIsFiniteAgain) {
    auto lost = MakeBox("Lost", {0, 0, 5}, {2, 2, 2});
    // With a body attached, the ticks below also run the simulation while the position is NaN, and
    // the collider must still be able to return afterwards.
    lost->gameObject()->AddComponent<platform::Rigidbody>();
    MakeBox("Kept", {0, 0, 10}, {2, 2, 2});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    lost->transform()->SetPosition({nan, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Kept");
    Tick(2, 0.02f);
    // A finite position is enough to bring the collider back. It need not be disabled and enabled
    // again.
    lost->transform()->SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Lost");
}

TEST_F(PhysicsQueryTest, HitsNameTheRigidbodyOfCompoundColliders) {
    auto body = MakeObject("Body");
    body->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    auto child = MakeObject("Part", body);
    child->transform()->SetLocalPosition({0, 0, 5});
    // The collider sits on the child and the body on its parent. The default box has a half size
    // of 0.5, hence the distance of 4.5.
    child->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider()->name(), "Part");
    EXPECT_EQ(hit.rigidbody()->name(), "Body");
    // For a collider that belongs to a body, the hit's transform is the body's, while collider()
    // still names the part that was struck.
    EXPECT_EQ(hit.transform()->name(), "Body");
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);

    platform::Object::DestroyImmediate(child.Get());
    EXPECT_FALSE(hit.collider()) << "a kept hit forgets a destroyed collider";
    // The transform is gone too, although the body it named still exists: it is reached through
    // the destroyed collider.
    EXPECT_FALSE(hit.transform());
}

TEST_F(PhysicsQueryTest, ClosestPointAndBoundsOfEachShape) {
    // Turning by 90 degrees about z lays the long y side along x, so the world extents become (2,
    // 1, 1).
    auto box = MakeBox("Box", {0, 0, 0}, {2, 4, 2}, Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(box->ClosestPoint({0.3f, 0.2f, -0.1f}), Vector3(0.3f, 0.2f, -0.1f)) << "inside gives the point";
    ExpectNear(box->ClosestPoint({5, 0.5f, 0}), {2, 0.5f, 0});
    ExpectNear(box->bounds().extents, {2, 1, 1});

    auto ball = MakeSphere("Ball", {10, 0, 0}, 1.0f);
    // A sphere stays round under uneven scale by taking the largest factor, so the radius becomes
    // 1 * 3.
    ball->transform()->SetLocalScale({1, 3, 2});
    ExpectNear(ball->ClosestPoint({10, 10, 0}), {10, 3, 0});
    ExpectNear(ball->bounds().extents, {3, 3, 3});

    // Direction 0 lays the capsule along x. With height 4 its tips are at x = -2 and 2, and the
    // cylinder between the caps covers -1.5 to 1.5, which is why the point above x = 1 lands on
    // the side at y = 10.5.
    auto pill = MakeCapsule("Pill", {0, 10, 0}, 0.5f, 4.0f, 0);
    ExpectNear(pill->ClosestPoint({3, 10, 0}), {2, 10, 0});
    ExpectNear(pill->ClosestPoint({1, 12, 0}), {1, 10.5f, 0});
    ExpectNear(pill->bounds().extents, {2, 0.5f, 0.5f});
    pill->SetHeight(0.5f);
    // Shorter than its diameter: a sphere.
    ExpectNear(pill->ClosestPoint({0, 12, 0}), {0, 10.5f, 0});
}

TEST_F(PhysicsQueryTest, ColliderRaycastSeesOnlyThatCollider) {
    auto front = MakeBox("Front", {0, 0, 5}, {2, 2, 2});
    auto back = MakeBox("Back", {0, 0, 10}, {2, 2, 2});
    // Layer 2 is outside the default mask and Front stands in the way, yet neither matters when
    // one collider is asked directly. Range and the enabled state still do.
    back->gameObject()->SetLayer(2);
    RaycastHit hit;
    ASSERT_TRUE(back->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    EXPECT_EQ(hit.collider(), Ref<Collider>(back));
    EXPECT_NEAR(hit.distance, 9.0f, kTolerance);
    EXPECT_FALSE(back->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 8.0f));
    front->SetEnabled(false);
    EXPECT_FALSE(front->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
}

TEST_F(PhysicsQueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(platform::LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(platform::LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(platform::LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(platform::LayerMask::NameToLayer(""), -1);
    platform::LayerMask::SetLayerName(9, "Props");
    EXPECT_EQ(platform::LayerMask::NameToLayer("Props"), 9);
    EXPECT_EQ(platform::LayerMask::LayerToName(9), "Props");
    // Must run before layer 31 is named below. Reading the name of a layer out of range gives an
    // empty string, whereas setting one throws.
    EXPECT_EQ(platform::LayerMask::LayerToName(31), "");
    EXPECT_EQ(platform::LayerMask::LayerToName(32), "");
    // Unknown names add no bits: layers 0 and 9 give 1 + 512 = 513.
    EXPECT_EQ(platform::LayerMask::GetMask({"Default", "Props", "Unknown"}), (1 << 0) | (1 << 9));
    EXPECT_THROW(platform::LayerMask::SetLayerName(0, "Mine"), platform::ArgumentOutOfRangeError);
    EXPECT_THROW(platform::LayerMask::SetLayerName(32, "Mine"), platform::ArgumentOutOfRangeError);
    platform::LayerMask::SetLayerName(31, "Top");
    // Layer 31 is the sign bit of an int, so its mask is negative. Code that tests masks must
    // compare with zero by !=, not >.
    EXPECT_EQ(platform::LayerMask::GetMask({"Top"}), static_cast<int>(0x80000000u));
    EXPECT_THROW(Physics::IgnoreLayerCollision(0, 32), platform::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace corvane::testing
