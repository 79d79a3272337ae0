/*
 * Builds a flat panel from its four extents and compares the vertex, texture coordinate, index and
 * normal arrays exactly, then fits a box collider to it. The tests set the public fields and then
 * call the build, fit or validate step themselves.
 */
#include "presentation/geometry/PanelMesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Errors.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::Vector2;
using platform::Vector3;

class PanelMeshTest : public EngineFixture {
protected:
    platform::Ref<PanelMesh> panel = MakeComponent<PanelMesh>("Panel");
};

TEST_F(PanelMeshTest, DefaultBuildIsATwoMetreQuadWithMetreTextureCoordinates) {
    panel->Build();

    // Corners run from lower left up and round to lower right, so the two triangles below share
    // the diagonal from 0 to 2.
    EXPECT_EQ(panel->Vertices, (std::vector<Vector3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}));
    EXPECT_EQ(panel->Uvs, (std::vector<Vector2>{{0, 0}, {0, 2}, {2, 2}, {2, 0}}));
    EXPECT_EQ(panel->Indices, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST_F(PanelMeshTest, NormalsArePlusZWhateverTheExtents) {
    for (const PanelExtents& extents : {PanelExtents{2.0f, 0.0f, 1.0f, 0.5f}, PanelExtents{1, 1, 1, 1}}) {
        panel->Extents = extents;
        panel->Build();
        EXPECT_EQ(panel->Normals, std::vector<Vector3>(4, Vector3(0, 0, 1)));
    }
}

TEST_F(PanelMeshTest, StretchedTextureCoordinatesIgnoreTheExtents) {
    panel->StretchUv = true;
    panel->UvOffset = {0.5f, 0.0f};
    panel->UvScale = {2.0f, 1.0f};
    // Offset plus scale gives the far edge: u runs from 0.5 to 0.5 + 2 = 2.5 and v from 0 to 1.
    const std::vector<Vector2> expected{{0.5f, 0}, {0.5f, 1}, {2.5f, 1}, {2.5f, 0}};
    for (const PanelExtents& extents : {PanelExtents{1, 1, 1, 1}, PanelExtents{3, 0.25f, 0.5f, 2}}) {
        panel->Extents = extents;
        panel->Build();
        EXPECT_EQ(panel->Uvs, expected);
    }

    // The extents left by the loop give a width of 3 + 0.25 = 3.25 and a height of 0.5 + 2 = 2.5;
    // the offset and scale, still set, have no effect in this mode.
    panel->StretchUv = false;
    panel->BuildUvs();
    EXPECT_EQ(panel->Uvs, (std::vector<Vector2>{{0, 0}, {0, 2.5f}, {3.25f, 2.5f}, {3.25f, 0}}));
}

TEST_F(PanelMeshTest, FitColliderCoversThePanelWithTheThicknessAsDepth) {
    auto collider = panel->gameObject()->AddComponent<BoxCollider>();
    // The collider is present but the panel's filter is not, and fitting fails on the missing
    // filter.
    EXPECT_THROW(panel->FitCollider(), platform::NullReferenceError);

    panel->Filter = panel->gameObject()->AddComponent<platform::MeshFilter>();
    panel->FitCollider();
    EXPECT_EQ(collider->center(), Vector3(0, 0, 0));
    EXPECT_EQ(collider->size(), Vector3(2, 2, 0.1f));

    // With both negative extents at zero the panel lies wholly in the positive quarter, so its
    // centre moves to half its size, (1, 0.5, 0).
    panel->Extents = {2, 0, 1, 0};
    panel->Build();
    panel->FitCollider();
    EXPECT_EQ(panel->Vertices.front(), Vector3(0, 0, 0));
    EXPECT_EQ(panel->Vertices[2], Vector3(2, 1, 0));
    EXPECT_EQ(collider->center(), Vector3(1, 0.5f, 0));
    EXPECT_EQ(collider->size(), Vector3(2, 1, 0.1f));
}

TEST_F(PanelMeshTest, FitColliderLeavesAnObjectWithoutABoxColliderAlone) {
    panel->Filter = panel->gameObject()->AddComponent<platform::MeshFilter>();
    EXPECT_NO_THROW(panel->FitCollider());
}

TEST_F(PanelMeshTest, ValidateClampsNegativeExtents) {
    // The two negative values become zero; 2 and 0 pass through.
    panel->Extents = {-0.5f, 2.0f, 0.0f, -1.0f};
    panel->Validate();
    const PanelExtents e = panel->Extents;
    EXPECT_EQ((std::vector<float>{e.PositiveX, e.NegativeX, e.PositiveY, e.NegativeY}),
              (std::vector<float>{0.0f, 2.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace corvane::testing
