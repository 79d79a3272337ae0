/*
 * Rebuilds tube meshes from splines set on a container and checks the geometry vertex by vertex.
 * Each knot between the ends gets a run of bend rings, so the ring count is (knots - 2) *
 * BendSteps + 2. A ring is stored as two copies of its points, and a seam line of 2 * (rings - 1)
 * vertices follows all the rings. The fixture's helpers depend on that layout to find a ring's
 * points and centre. Other tests cover refused settings, missing components and the removal of
 * temporary child objects.
 */
#include "presentation/geometry/SplineTubeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/BezierKnot.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SplineContainer.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// The index list built step by step as the tube's design describes it: a first ring pair from a 12-entry
// start, repeated with an offset of 2S per further pair, with the closing quads patched onto the seam line.
std::vector<int> ReferenceTriangles(int sides, int rings) {
    const int vertexCount = 2 * sides * rings + 2 * (rings - 1);
    const int s = sides;
    // These are the first two quads: the first joins points 0 and 1 through copy 0, the second
    // joins points 1 and 2 through copy 1. Alternating copies give neighbouring quads separate
    // vertices.
    std::vector<int> list{0, 1, 2 * s, 1, 2 * s + 1, 2 * s, s + 1, s + 2, 3 * s + 1, s + 2, 3 * s + 2, 3 * s + 1};
    while (static_cast<int>(list.size()) < 6 * s) {
        // Going back 12 entries reaches the same corner two quads earlier, hence the shift of two
        // points. With 2 sides the start already fills the 6 * 2 = 12 entries and the loop does
        // not run.
        list.push_back(list[list.size() - 12] + 2);
    }
    for (int pair = 1; pair <= rings - 2; ++pair) {
        for (int i = 0; i < 6 * s; ++i) {
            list.push_back(list[static_cast<std::size_t>((pair - 1) * 6 * s + i)] + 2 * s);
        }
    }
    // Patching waits until all pairs are copied, since the offset of 2S would otherwise be added
    // to seam indices too. Seam vertices are counted back from the end: with 34 vertices, pair 0
    // uses 33 for its own ring and 32 for the next.
    for (int k = 0; k <= rings - 2; ++k) {
        const int p = (k + 1) * 6 * s;
        list[static_cast<std::size_t>(p - 5)] = vertexCount - 2 * k - 1;
        list[static_cast<std::size_t>(p - 3)] = vertexCount - 2 * k - 1;
        list[static_cast<std::size_t>(p - 2)] = vertexCount - 2 * k - 2;
    }
    return list;
}

class SplineTubeBuilderTest : public EngineFixture {
protected:
    SplineTubeBuilderTest() {
        object = MakeObject("Tube");
        container = object->AddComponent<SplineContainer>();
        filter = object->AddComponent<MeshFilter>();
        builder = object->AddComponent<SplineTubeBuilder>();
    }

    void SetKnots(const std::vector<Vector3>& positions) {
        Spline spline;
        for (const Vector3& position : positions) {
            spline.Add(BezierKnot(position));
        }
        container->SetSpline(spline);
    }

    // Ring r's point j: copy 0 of the ring.
    Vector3 RingPoint(int ring, int point) const {
        // Uses the builder's current Sides, so it is valid only while that value matches the mesh
        // last built.
        return builder->TubeMesh->vertices()[static_cast<std::size_t>(2 * builder->Sides * ring + point)];
    }
    // The centre of ring r: the mean of its points.
    Vector3 RingCentre(int ring) const {
        Vector3 sum;
        for (int j = 0; j < builder->Sides; ++j) {
            sum += RingPoint(ring, j);
        }
        // Evenly spaced points on a circle average out to its centre; with 2 sides the points lie
        // opposite each other and the mean still holds.
        return sum / static_cast<float>(builder->Sides);
    }

    Ref<GameObject> object;
    Ref<SplineContainer> container;
    Ref<MeshFilter> filter;
    Ref<SplineTubeBuilder> builder;
};

TEST_F(SplineTubeBuilderTest, StraightTwoKnotTubeHasTwoRingsAlongTheSplineAndNoScaffoldingLeft) {
    SetKnots({{0, 0, 0}, {0, 0, 2}});
    builder->Rebuild();

    ASSERT_TRUE(builder->TubeMesh);
    EXPECT_EQ(filter->sharedMesh(), builder->TubeMesh);
    EXPECT_EQ(builder->RingCount, 2);
    const auto vertices = builder->TubeMesh->vertices();
    const auto uv = builder->TubeMesh->uv();
    ASSERT_EQ(vertices.size(), 34u);
    ASSERT_EQ(uv.size(), 34u);
    EXPECT_EQ(builder->TubeMesh->triangles().size(), 48u);
    EXPECT_TRUE(builder->TubeMesh->tangents().empty());
    ExpectNear(RingPoint(0, 0), {0.1f, 0, 0}, "ring 0 point 0");
    ExpectNear(RingPoint(1, 2), {0, 0.1f, 2}, "ring 1 point 2: a quarter turn on, in the x/y plane");
    for (int j = 0; j < 8; ++j) {
        EXPECT_FLOAT_EQ(uv[static_cast<std::size_t>(j)].y, 0.0f);
        EXPECT_FLOAT_EQ(uv[static_cast<std::size_t>(16 + 8 + j)].y, 2.0f);
        // Over the eight points u falls from 1 to 0.125. The seam vertices supply u = 0 where the
        // circle closes on point 0, which vertex 8 already holds at u = 1.
        EXPECT_FLOAT_EQ(uv[static_cast<std::size_t>(8 + j)].x, 1.0f - static_cast<float>(j) / 8.0f);
    }
    // The seam line: the last ring's point 0, then ring 0's, both at u = 0.
    EXPECT_EQ(vertices[32], RingPoint(1, 0));
    EXPECT_EQ(vertices[33], RingPoint(0, 0));
    EXPECT_EQ(uv[32], Vector2(0, 2));
    EXPECT_EQ(uv[33], Vector2(0, 0));
    EXPECT_EQ(object->transform()->childCount(), 0);
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(SplineTubeBuilderTest, TrianglesFollowTheDesignedIndexListAndFaceOutwards) {
    struct Case {
        int sides;
        int bendSteps;
        std::vector<Vector3> knots;
    };
    const std::vector<Case> cases{
        {2, 4, {{0, 0, 0}, {0, 0, 2}}},
        {3, 2, {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}},
        {8, 4, {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 1, 4}}},
        {5, 1, {{0, 0, 0}, {0, 0, 3}, {0, 0, 6}, {1, 0, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sides " << c.sides << ", knots " << c.knots.size());
        builder->Sides = c.sides;
        builder->BendSteps = c.bendSteps;
        SetKnots(c.knots);
        builder->Rebuild();

        // For 3 sides, 2 bend steps and 3 knots this gives 1 * 2 + 2 = 4 rings, and then 2 * 3 * 4
        // + 2 * 3 = 30 vertices.
        const int rings = (static_cast<int>(c.knots.size()) - 2) * c.bendSteps + 2;
        ASSERT_EQ(builder->RingCount, rings);
        const auto vertices = builder->TubeMesh->vertices();
        const auto triangles = builder->TubeMesh->triangles();
        ASSERT_EQ(static_cast<int>(vertices.size()), 2 * c.sides * rings + 2 * (rings - 1));
        EXPECT_EQ(triangles, ReferenceTriangles(c.sides, rings));
        // Two sides make a flat strip, which faces no way in particular.
        for (std::size_t t = 0; c.sides > 2 && t < triangles.size(); t += 3) {
            const Vector3 a = vertices[static_cast<std::size_t>(triangles[t])];
            const Vector3 b = vertices[static_cast<std::size_t>(triangles[t + 1])];
            const Vector3 d = vertices[static_cast<std::size_t>(triangles[t + 2])];
            // Triangles are grouped by ring pair, S quads of 6 indices each, so the position in
            // the list tells which two rings a triangle joins.
            const int pair = static_cast<int>(t / (6 * static_cast<std::size_t>(c.sides)));
            const Vector3 axisPoint = (RingCentre(pair) + RingCentre(pair + 1)) * 0.5f;
            const Vector3 outward = (a + b + d) / 3.0f - axisPoint;
            // The cross product of the two edges gives the side the triangle faces; a positive dot
            // product means it points away from the tube's axis.
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, d - a), outward), 0.0f) << "triangle " << t / 3;
        }
        // Both copies and the seam vertex of a point share one normal.
        const auto normals = builder->TubeMesh->normals();
        // The seam line ends with ring 0's point, so the last vertex of the mesh is a further copy
        // of vertex 0.
        const int seamOfRingZero = static_cast<int>(vertices.size()) - 1;
        for (int r = 0; r < rings; ++r) {
            for (int j = 0; j < c.sides; ++j) {
                EXPECT_EQ(normals[static_cast<std::size_t>(2 * c.sides * r + j)],
                          normals[static_cast<std::size_t>(2 * c.sides * r + c.sides + j)]);
            }
        }
        EXPECT_EQ(normals[static_cast<std::size_t>(seamOfRingZero)], normals[0]);
        EXPECT_EQ(object->transform()->childCount(), 0);
    }
}

TEST_F(SplineTubeBuilderTest, RightAngleBendAddsRingsAlongTheArcTurningInEqualSteps) {
    SetKnots({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    builder->Rebuild();

    ASSERT_EQ(builder->RingCount, 6);
    // The arc begins and ends 0.1 from the knot along each leg, and the knot itself is the control
    // point. The four bend rings sit at t = 0, 1/3, 2/3 and 1.
    const Vector3 start{0, 0, 1.9f};
    const Vector3 end{0.1f, 0, 2};
    const Vector3 knot{0, 0, 2};
    ExpectNear(RingCentre(1), start, "first bend ring");
    ExpectNear(RingCentre(2), SplineTubeBuilder::QuadraticBezier(start, end, knot, 1.0f / 3.0f), "second");
    ExpectNear(RingCentre(3), SplineTubeBuilder::QuadraticBezier(start, end, knot, 2.0f / 3.0f), "third");
    ExpectNear(RingCentre(4), end, "last bend ring");
    // Point 0 starts on +x (the frame looks along +z) and turns about +y with the frame.
    const float turns[] = {0, 18, 36, 54, 72, 90};
    // The 90 degrees are split into BendSteps + 1 = 5 turns of 18, so the first bend ring is
    // already turned and the last stays 18 short of the final direction.
    for (int r = 0; r < 6; ++r) {
        const Vector3 expected = RingCentre(r) + Quaternion::AngleAxis(turns[r], Vector3::up()) * Vector3(0.1f, 0, 0);
        ExpectNear(RingPoint(r, 0), expected, "ring " + std::to_string(r));
    }
    ExpectNear(RingPoint(5, 0), {2, 0, 1.9f}, "the last ring faces along +x");
    // v runs along the distance travelled by the ring centres.
    const auto uv = builder->TubeMesh->uv();
    float travelled = 0.0f;
    for (int r = 0; r < 6; ++r) {
        if (r > 0) {
            travelled += (RingCentre(r) - RingCentre(r - 1)).magnitude();
        }
        EXPECT_NEAR(uv[static_cast<std::size_t>(16 * r + 8)].y, travelled, kEps) << "ring " << r;
    }
}

TEST_F(SplineTubeBuilderTest, StraightInteriorKnotStacksItsRingsAtTheKnotAndOneStepSitsAtTheArcEnd) {
    // A knot without a bend needs no arc, which matches the bend factor of 0 at 180 degrees, so
    // all three bend rings fall on the knot.
    SetKnots({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}});
    builder->BendSteps = 3;
    builder->Rebuild();
    ASSERT_EQ(builder->RingCount, 5);
    for (int r = 1; r <= 3; ++r) {
        ExpectNear(RingCentre(r), {0, 0, 1}, "bend ring " + std::to_string(r));
        ExpectNear(RingPoint(r, 0), {0.1f, 0, 1}, "unturned ring " + std::to_string(r));
    }

    SetKnots({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    // A single step cannot be spread over the arc, and it takes the end rather than the start; its
    // turn is 90 / (1 + 1) = 45 degrees.
    builder->BendSteps = 1;
    builder->Rebuild();
    ASSERT_EQ(builder->RingCount, 3);
    ExpectNear(RingCentre(1), {0.1f, 0, 2}, "the one ring at the arc's end");
    ExpectNear(RingPoint(1, 0), RingCentre(1) + Quaternion::AngleAxis(45, Vector3::up()) * Vector3(0.1f, 0, 0),
               "turned by half the bend");
}

TEST_F(SplineTubeBuilderTest, RebuildWritesEveryKnotBackAndKeepsThePreviousMesh) {
    SetKnots({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    int rewrites = 0;
    container->spline().changed().Add(this, [&rewrites](int, SplineModification) { ++rewrites; });
    builder->Rebuild();
    EXPECT_GE(rewrites, 3);
    // Rebuilding makes a new mesh object and leaves the old one alive, so a caller who wants the
    // old one gone has to destroy it.
    const Ref<Mesh> first = builder->TubeMesh;

    builder->Rebuild();
    EXPECT_NE(builder->TubeMesh, first);
    EXPECT_TRUE(first) << "the previous mesh is not destroyed";
    EXPECT_EQ(filter->sharedMesh(), builder->TubeMesh);
}

TEST_F(SplineTubeBuilderTest, InvalidSettingsAreRefusedBeforeAnythingIsCreated) {
    SetKnots({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    struct Case {
        int sides;
        int bendSteps;
    };
    // Sides below 2 and bend steps below 1 are refused; 2 sides is the smallest accepted count, as
    // the index-list test uses it.
    for (const Case c : {Case{1, 4}, Case{0, 4}, Case{-3, 4}, Case{8, 0}, Case{8, -1}}) {
        SCOPED_TRACE(::testing::Message() << "sides " << c.sides << ", bend steps " << c.bendSteps);
        builder->Sides = c.sides;
        builder->BendSteps = c.bendSteps;
        log().Clear();
        builder->Rebuild();
        EXPECT_TRUE(log().Contains(LogType::Error, SplineTubeBuilder::kInvalidSettingsError));
        EXPECT_FALSE(builder->TubeMesh);
        EXPECT_FALSE(filter->sharedMesh());
        EXPECT_EQ(object->transform()->childCount(), 0);
    }
}

TEST_F(SplineTubeBuilderTest, FewerThanTwoKnotsLeaveTheNewEmptyMeshAndNoScaffolding) {
    // The mesh is created and assigned even when there are too few knots for a tube, so the filter
    // shows an empty mesh and no error is logged.
    for (const auto& knots : {std::vector<Vector3>{}, std::vector<Vector3>{{1, 2, 3}}}) {
        SetKnots(knots);
        builder->Rebuild();
        ASSERT_TRUE(builder->TubeMesh);
        EXPECT_EQ(filter->sharedMesh(), builder->TubeMesh);
        EXPECT_EQ(builder->TubeMesh->vertexCount(), 0);
        EXPECT_EQ(object->transform()->childCount(), 0);
    }
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

TEST_F(SplineTubeBuilderTest, MissingPartsOfTheObject) {
    auto bare = MakeObject("Bare")->AddComponent<SplineTubeBuilder>();
    // A missing container ends the rebuild quietly, whereas a container without a spline or a
    // missing filter raises an exception.
    bare->Rebuild();
    EXPECT_FALSE(bare->TubeMesh) << "without a container nothing happens";

    auto noSpline = MakeObject("No Spline");
    noSpline->AddComponent<SplineContainer>();
    noSpline->AddComponent<MeshFilter>();
    EXPECT_THROW(noSpline->AddComponent<SplineTubeBuilder>()->Rebuild(), NullReferenceError);

    auto noFilter = MakeObject("No Filter");
    noFilter->AddComponent<SplineContainer>()->SetSpline(Spline({BezierKnot({0, 0, 0}), BezierKnot({0, 0, 1})}));
    EXPECT_THROW(noFilter->AddComponent<SplineTubeBuilder>()->Rebuild(), NullReferenceError);
}

TEST_F(SplineTubeBuilderTest, ScaffoldingIsTornDownWhenTheRebuildFails) {
    SetKnots({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}});
    // A listener's own exception would only be logged by the raise: this one breaks the settings instead, so
    // the rings that follow cannot be built.
    container->spline().changed().Add(this, [this](int, SplineModification) { builder->Sides = -1; });
    // The value changes after the settings were accepted, so the failure comes as an exception and
    // not as a logged refusal. Its type is the one std::vector throws for a size it cannot hold.
    EXPECT_THROW(builder->Rebuild(), std::length_error);
    EXPECT_EQ(object->transform()->childCount(), 0);
    EXPECT_FALSE(builder->Root);
}

TEST_F(SplineTubeBuilderTest, StaticHelpers) {
    ExpectNear(SplineTubeBuilder::CirclePoint({1, 2, 3}, 2.0f, 1.5707964f), {1, 4, 3}, "circle point");
    EXPECT_NEAR(SplineTubeBuilder::BendFactor(180.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(SplineTubeBuilder::BendFactor(90.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(SplineTubeBuilder::BendFactor(0.0f), 2.0f, 1e-6f);
    const Vector3 a{0, 0, 0};
    const Vector3 b{2, 0, 0};
    const Vector3 control{1, 2, 0};
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, giving x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5
    // * 2 = 1.
    ExpectNear(SplineTubeBuilder::QuadraticBezier(a, b, control, 0.5f), {1, 1, 0}, "midpoint");
    ExpectNear(SplineTubeBuilder::QuadraticBezier(a, b, control, 2.0f), b, "t clamped above");
    ExpectNear(SplineTubeBuilder::QuadraticBezier(a, b, control, -1.0f), a, "t clamped below");
}

}  // namespace
}  // namespace corvane::testing
