/*
 * Checks MeshStreams against one writable mesh at a time. Setup fixes the vertex and index layout
 * and opens typed views into the mesh data, SetVertex and SetTriangle write through those views,
 * and applying the data hands the result to a Mesh. The views depend on that data, so Setup comes
 * before any write and the writes come before the apply. Each allocation ends once, either by
 * Dispose or by the apply, which disposes it as well.
 */
#include "foundation/meshes/MeshStreams.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::Bounds;
using platform::IndexFormat;
using platform::Mesh;
using platform::MeshDataArray;
using platform::MeshTopology;
using platform::Vector2;
using platform::Vector3;
using platform::Vector4;
using platform::VertexAttribute;
using platform::VertexAttributeFormat;

class MeshStreamsTest : public EngineFixture {};

TEST_F(MeshStreamsTest, SetupLaysOutFourStreamsAnUnvalidatedSubMeshAndTheViews) {
    MeshDataArray data = Mesh::AllocateWritableMeshData(1);
    // The centre lies away from the origin and the size is not zero, so bounds recalculated from
    // zeroed vertices could not match these by chance.
    const Bounds bounds({1, 2, 3}, {8, 0, 8});
    MeshStreams streams;
    streams.Setup(data[0], bounds, 5, 9);

    auto mesh = data[0];
    EXPECT_EQ(mesh.vertexCount(), 5);
    EXPECT_EQ(mesh.vertexBufferCount(), 4);
    struct Row {
        VertexAttribute attribute;
        int dimension;
        int stream;
        int stride;
    };
    // A stride is the dimension times four bytes: 3 floats give 12, 4 give 16 and 2 give 8. With
    // one attribute to a stream, nothing else adds to it.
    for (const Row& row : {Row{VertexAttribute::Position, 3, 0, 12}, Row{VertexAttribute::Normal, 3, 1, 12},
                           Row{VertexAttribute::Tangent, 4, 2, 16}, Row{VertexAttribute::TexCoord0, 2, 3, 8}}) {
        SCOPED_TRACE(static_cast<int>(row.attribute));
        EXPECT_EQ(mesh.GetVertexAttributeDimension(row.attribute), row.dimension);
        EXPECT_EQ(mesh.GetVertexAttributeStream(row.attribute), row.stream);
        EXPECT_EQ(mesh.GetVertexBufferStride(row.stream), row.stride) << "float32, one attribute per stream";
    }
    EXPECT_EQ(mesh.indexFormat(), IndexFormat::UInt32);

    ASSERT_EQ(mesh.subMeshCount(), 1);
    const auto subMesh = mesh.GetSubMesh(0);
    EXPECT_EQ(subMesh.topology, MeshTopology::Triangles);
    EXPECT_EQ(subMesh.indexStart, 0);
    EXPECT_EQ(subMesh.indexCount, 9);
    EXPECT_EQ(subMesh.baseVertex, 0);
    EXPECT_EQ(subMesh.firstVertex, 0);
    EXPECT_EQ(subMesh.vertexCount, 5);
    EXPECT_EQ(subMesh.bounds.center, bounds.center) << "given bounds, not measured from the zero positions";
    EXPECT_EQ(subMesh.bounds.extents, bounds.extents);

    EXPECT_EQ(streams.Positions.Length(), 5);
    EXPECT_EQ(streams.Normals.Length(), 5);
    EXPECT_EQ(streams.Tangents.Length(), 5);
    EXPECT_EQ(streams.TexCoords0.Length(), 5);
    // Nine indices make 9 / 3 = 3 triangles.
    EXPECT_EQ(streams.Triangles.Length(), 3);
    data.Dispose();
}

TEST_F(MeshStreamsTest, TrianglesViewHoldsOnlyWholeTriangles) {
    // The length is the index count divided by three, rounded down: 7 gives 2 with one index left
    // over, and 8 gives 2 with two left over.
    for (const auto& [indexCount, triangles] : {std::pair{0, 0}, {1, 0}, {2, 0}, {3, 1}, {7, 2}, {8, 2}}) {
        SCOPED_TRACE(indexCount);
        MeshDataArray data = Mesh::AllocateWritableMeshData(1);
        MeshStreams streams;
        streams.Setup(data[0], Bounds(), 3, indexCount);
        EXPECT_EQ(streams.Triangles.Length(), triangles);
        EXPECT_EQ(data[0].GetSubMesh(0).indexCount, indexCount) << "the leftover indices stay in the buffer";
        if (triangles > 0) {
            // The triangle count is the first index past the end, so this write must throw even
            // when leftover indices follow in the buffer.
            EXPECT_THROW(streams.SetTriangle(triangles, {}), platform::IndexOutOfRangeError);
        }
        data.Dispose();
    }
}

TEST_F(MeshStreamsTest, WritersFillEveryStreamAndTheAppliedMeshShowsThem) {
    MeshDataArray data = Mesh::AllocateWritableMeshData(1);
    MeshStreams streams;
    // Four indices leave room for one triangle and one spare index, which reads back as 0 below.
    streams.Setup(data[0], Bounds({0, 0, 0}, {4, 0, 4}), 3, 4);
    streams.SetVertex(0, {{0, 0, 0}, {0, 1, 0}, {1, 0, 0, -1}, {0, 0}});
    streams.SetVertex(1, {{1, 0, 0}, {0, 1, 0}, {1, 0, 0, -1}, {0.5f, 0}});
    streams.SetVertex(2, {{0, 0, 1}, {0, 0, 1}, {0, 1, 0, 1}, {0, 0.5f}});
    streams.SetTriangle(0, {0, 2, 1});

    auto mesh = Mesh::Create("written");
    // This call also disposes the data, which is why no Dispose follows as in the other tests.
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
    EXPECT_EQ(mesh->vertices(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(mesh->normals(), (std::vector<Vector3>{{0, 1, 0}, {0, 1, 0}, {0, 0, 1}}));
    EXPECT_EQ(mesh->tangents(), (std::vector<Vector4>{{1, 0, 0, -1}, {1, 0, 0, -1}, {0, 1, 0, 1}}));
    EXPECT_EQ(mesh->uv(), (std::vector<Vector2>{{0, 0}, {0.5f, 0}, {0, 0.5f}}));
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 2, 1, 0})) << "the fourth index was never written";
    // Extents are half the size given to Setup: (4, 0, 4) becomes (2, 0, 2). The written positions
    // alone would span just 1 by 1.
    EXPECT_EQ(mesh->bounds().extents, Vector3(2, 0, 2));
    EXPECT_FALSE(streams.Positions.IsCreated()) << "applying ends the views";
}

}  // namespace
}  // namespace corvane::testing
