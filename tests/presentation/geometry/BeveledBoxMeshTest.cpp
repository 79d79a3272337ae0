/*
 * Builds a beveled box and checks its vertices, normals, texture coordinates, index lists and
 * collider against worked values. A build makes 5 copies of the 24 corner vertices, 6 faces of 4,
 * which share positions and normals but have their own texture coordinates. From index 0 in steps
 * of 24 they serve the faces, the vertical strips, the X-edge strips, the Z-edge strips and the
 * corners. Tests set the extents and bevel first, then call Build, which replaces the lists of an
 * earlier build.
 */
#include "presentation/geometry/BeveledBoxMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::Vector2;
using platform::Vector3;

constexpr float kEps = 1e-5f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

void ExpectNear(const Vector2& actual, const Vector2& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// The result points to the side the triangle faces by its winding, and its length is twice the
// area, so a collapsed triangle gives zero.
Vector3 TriangleCross(const std::vector<Vector3>& vertices, const std::vector<int>& indices, std::size_t first) {
    const Vector3 a = vertices[indices[first]];
    return Vector3::Cross(vertices[indices[first + 1]] - a, vertices[indices[first + 2]] - a);
}

class BeveledBoxMeshTest : public EngineFixture {
protected:
    platform::Ref<BeveledBoxMesh> box = MakeComponent<BeveledBoxMesh>("Box");
};

TEST_F(BeveledBoxMeshTest, DefaultBuildIsTheUnitCubeInFiveEqualCopiesWithOnlyTheFirstReferenced) {
    box->Build();

    ASSERT_EQ(box->Vertices.size(), 120u);
    ASSERT_EQ(box->Normals.size(), 120u);
    ASSERT_EQ(box->Uvs.size(), 120u);
    ASSERT_EQ(box->FaceIndices.size(), 36u);
    EXPECT_TRUE(box->BevelIndices.empty());
    for (int i = 24; i < 120; ++i) {
        EXPECT_EQ(box->Vertices[i], box->Vertices[i % 24]) << i;
        EXPECT_EQ(box->Normals[i], box->Normals[i % 24]) << i;
    }
    for (int index : box->FaceIndices) {
        EXPECT_LT(index, 24);
    }
    for (const Vector3& v : box->Vertices) {
        for (float c : {v.x, v.y, v.z}) {
            EXPECT_TRUE(c == 0.0f || c == 1.0f) << c;
        }
    }
    // Face +X with the default offset of one: u and v from 1 to 2.
    const std::vector<Vector2> plusX{{1, 1}, {1, 2}, {2, 2}, {2, 1}};
    for (int i = 0; i < 4; ++i) {
        ExpectNear(box->Uvs[i], plusX[i], "face +X");
    }
}

TEST_F(BeveledBoxMeshTest, BevelInsetsTheFaceCornersAndAddsTheChamferIndicesInOrder) {
    box->Bevel = 0.1f;
    box->Build();

    // With a bevel of 0.1 a corner keeps its coordinate along the face normal and moves inwards
    // along the other two: (1, 0, 0) becomes (1, 0.1, 0.1).
    ExpectNear(box->Vertices[0], {1.0f, 0.1f, 0.1f}, "+X corner 0");
    ExpectNear(box->Vertices[2], {1.0f, 0.9f, 0.9f}, "+X corner 2");
    ExpectNear(box->Vertices[17], {0.1f, 1.0f, 0.9f}, "+Y corner 1");
    ExpectNear(box->Vertices[23], {0.9f, 0.0f, 0.9f}, "-Y corner 3");
    EXPECT_EQ(box->FaceIndices.size(), 36u);
    // Twelve strip quads (four vertical, four top, four bottom), then the four top and four bottom corners.
    // clang-format off
    const std::vector<int> expected{
        27, 26, 29, 27, 29, 28,  31, 30, 33, 31, 33, 32,  35, 34, 37, 35, 37, 36,  39, 38, 25, 39, 25, 24,
        67, 66, 50, 67, 50, 49,  90, 89, 78, 90, 78, 77,  65, 64, 58, 65, 58, 57,  88, 91, 86, 88, 86, 85,
        71, 70, 48, 71, 48, 51,  92, 95, 76, 92, 76, 79,  69, 68, 56, 69, 56, 59,  94, 93, 84, 94, 84, 87,
        110, 115, 97,  98, 114, 101,  102, 113, 105,  106, 112, 109,
        111, 96, 118,  99, 100, 119,  103, 104, 116,  107, 108, 117,
    };
    // clang-format on
    EXPECT_EQ(box->BevelIndices, expected);
}

TEST_F(BeveledBoxMeshTest, EveryTriangleFacesOutOfTheBox) {
    struct Case {
        BoxExtents extents;
        float bevel;
    };
    // The third box has six different extents, so a swapped axis or sign that equal sides would
    // hide shows up.
    const Case cases[] = {
        {{1, 0, 1, 0, 1, 0}, 0.0f},
        {{1, 0, 1, 0, 1, 0}, 0.1f},
        {{2.0f, 0.5f, 0.75f, 1.25f, 0.3f, 3.0f}, 0.2f},
    };
    for (const Case& c : cases) {
        box->Extents = c.extents;
        box->Bevel = c.bevel;
        box->Build();
        // The extents are measured from the origin, so an uneven box has its centre elsewhere, and
        // the outward test needs the real one.
        const Vector3 centre = box->Center();
        for (std::size_t t = 0; t < box->FaceIndices.size(); t += 3) {
            const Vector3 cross = TriangleCross(box->Vertices, box->FaceIndices, t);
            const Vector3 normal = box->Normals[box->FaceIndices[t]];
            EXPECT_NEAR(Vector3::Dot(cross.normalized(), normal), 1.0f, kEps) << "face triangle " << t / 3;
        }
        for (std::size_t t = 0; t < box->BevelIndices.size(); t += 3) {
            const auto& v = box->Vertices;
            const auto& i = box->BevelIndices;
            const Vector3 centroid = (v[i[t]] + v[i[t + 1]] + v[i[t + 2]]) / 3.0f;
            const Vector3 cross = TriangleCross(v, i, t);
            EXPECT_GT(cross.magnitude(), kEps) << "chamfer triangle " << t / 3;
            // A triangle faces out of a convex box if its cross product leans the same way as the
            // line from the centre to it.
            EXPECT_GT(Vector3::Dot(cross, centroid - centre), 0.0f) << "chamfer triangle " << t / 3;
        }
    }
}

TEST_F(BeveledBoxMeshTest, NoPositiveBevelBuildsNoChamferAndDropsAnEarlierOne) {
    box->Bevel = 0.1f;
    box->Build();
    // 12 strips of 6 indices and 8 corners of 3: 72 + 24 = 96.
    ASSERT_EQ(box->BevelIndices.size(), 96u);

    box->Bevel = 0.0f;
    box->Build();
    EXPECT_TRUE(box->BevelIndices.empty());

    // A negative bevel adds no chamfer but still moves the corners, now outwards past the box's
    // edges.
    box->Bevel = -0.1f;
    box->Build();
    EXPECT_TRUE(box->BevelIndices.empty());
    EXPECT_EQ(box->FaceIndices.size(), 36u);
    ExpectNear(box->Vertices[0], {1.0f, -0.1f, -0.1f}, "+X corner 0 moves outward");
    ExpectNear(box->Vertices[14], {1.1f, 1.1f, 0.0f}, "-Z corner 2 moves outward");
}

TEST_F(BeveledBoxMeshTest, TextureCoordinatesUseTheFullExtentsAndTheirCopysAdjustment) {
    box->Extents = {2.0f, 0.5f, 0.75f, 1.25f, 0.3f, 3.0f};
    box->Bevel = 0.2f;
    box->UvOffset = {0.5f, -1.0f};
    box->UvScale = {2.0f, 3.0f};
    box->BevelUvScale = 2.0f;
    box->Build();

    struct Case {
        int index;
        Vector2 expected;
        const char* what;
    };
    // A face coordinate adds 1 and UvOffset, then scales: at index 0, u = (-3 + 1 + 0.5) * 2 = -3.
    // Strips add 0.5 and multiply by BevelUvScale: at index 25, v = (0.75 + 0.5) * 2 = 2.5. The
    // corner entries have neither offset nor scale. The bevel of 0.2 enters none of the expected
    // values.
    const Case cases[] = {
        {0, {(-3.0f + 1.5f) * 2.0f, -1.25f * 3.0f}, "faces: +X (-NZ, -NY)"},
        {6, {(0.5f + 1.5f) * 2.0f, 0.75f * 3.0f}, "faces: +Z (NX, PY)"},
        {23, {(2.0f + 1.5f) * 2.0f, -0.3f * 3.0f}, "faces: -Y (PX, -PZ)"},
        {24 + 1, {0.5f, (0.75f + 0.5f) * 2.0f}, "vertical strips: side (0.5, PY)"},
        {24 + 16, {0.0f, 0.5f * 2.0f}, "vertical strips: top"},
        {48 + 4, {0.0f, (-2.0f + 0.5f) * 2.0f}, "X-edge strips: +Z (0, -PX)"},
        {48 + 16, {0.5f, (3.0f + 0.5f) * 2.0f}, "X-edge strips: +Y (0.5, NZ)"},
        {72 + 20, {0.5f, (0.5f + 0.5f) * 2.0f}, "Z-edge strips: -Y (0.5, NX)"},
        {96 + 2, {1.0f, 0.0f}, "corners: side"},
        {96 + 19, {0.75f, 0.433f}, "corners: top"},
    };
    for (const Case& c : cases) {
        ExpectNear(box->Uvs[c.index], c.expected, c.what);
    }
}

TEST_F(BeveledBoxMeshTest, FitColliderReachesTheExtraHeightAboveTheBox) {
    auto collider = box->gameObject()->AddComponent<BoxCollider>();
    box->EnsureFilter();
    EXPECT_THROW(box->FitCollider(), platform::NullReferenceError);  // the object has no MeshFilter

    box->Filter = box->gameObject()->AddComponent<platform::MeshFilter>();
    box->ColliderExtraHeight = 0.5f;
    box->FitCollider();
    // The extra height raises only the top: the box from y = 0 to 1 becomes 0 to 1.5, so the
    // centre is at 0.75.
    ExpectNear(collider->center(), {0.5f, 0.75f, 0.5f}, "centre");
    ExpectNear(collider->size(), {1.0f, 1.5f, 1.0f}, "size");

    box->Extents = {1.0f, 3.0f, 2.0f, 0.0f, 0.5f, 0.5f};
    box->ColliderExtraHeight = 0.0f;
    box->FitCollider();
    // x runs from -3 to 1, which gives centre -1 and size 4.
    ExpectNear(collider->center(), {-1.0f, 1.0f, 0.0f}, "off-centre box");
    ExpectNear(collider->size(), {4.0f, 2.0f, 1.0f}, "off-centre box");
}

TEST_F(BeveledBoxMeshTest, ValidateClampsOnlyTheExtents) {
    box->Extents = {1.0f, -0.2f, 0.5f, 0.0f, -3.0f, 0.25f};
    box->Bevel = -0.1f;
    box->Validate();

    const BoxExtents e = box->Extents;
    EXPECT_EQ((std::vector<float>{e.PositiveX, e.NegativeX, e.PositiveY, e.NegativeY, e.PositiveZ, e.NegativeZ}),
              (std::vector<float>{1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.25f}));
    // The bevel stays negative, which Build accepts.
    EXPECT_EQ(box->Bevel, -0.1f);
}

TEST(BeveledBoxMeshModTest, RemainderTakesTheSignOfTheDividendThenAddsTheDivisorWhenNegative) {
    struct Case {
        int a;
        int b;
        int expected;
    };
    // The remainder of -2 by 16 is -2, and adding 16 gives 14. For -3 by -5 it is -3, and adding
    // -5 gives -8. -16 by 16 leaves 0, which gets nothing added.
    const Case cases[] = {{-2, 16, 14}, {-1, 16, 15}, {17, 16, 1}, {-16, 16, 0}, {5, 16, 5}, {-3, -5, -8}, {7, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(BeveledBoxMesh::Mod(c.a, c.b), c.expected) << c.a << " mod " << c.b;
    }
    // A zero divisor must be caught before the division, which C++ leaves undefined.
    EXPECT_THROW(BeveledBoxMesh::Mod(3, 0), platform::ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace corvane::testing
