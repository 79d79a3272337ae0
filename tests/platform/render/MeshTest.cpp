/*
 * Builds small meshes in two ways and checks what can be read back. The plain setters take
 * vertices first and then the triangles that index them. The other route allocates writable data,
 * declares its vertex and index buffers, takes typed views, fills them and hands the data to a
 * mesh, which ends the views. Several tests share a quad whose winding and bounds are easy to work
 * out by hand.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/jobs/JobSystem.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// Has the size of three consecutive ints, so a view of 150 indices can be reinterpreted as 50
// triangles and a job iteration can write a whole triangle through one element.
struct Int3 {
    int x, y, z;
};

class RenderMeshTest : public testing::EngineFixture {
protected:
    // A unit quad in the x/y plane, wound so its normals face -z.
    Ref<Mesh> Quad() {
        auto mesh = Mesh::Create("Quad");
        // The vertices must be in place first, because triangle indices are checked against the
        // vertex count. For the first triangle, (0, 1, 0) x (1, 1, 0) = (0, 0, -1), which is the
        // facing the normal test expects.
        mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
        mesh->SetTriangles({0, 1, 2, 0, 2, 3});
        return mesh;
    }
};

TEST_F(RenderMeshTest, TrianglesSetBoundsAndNormalsFollowTheWinding) {
    auto mesh = Quad();
    EXPECT_EQ(mesh->bounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 0));
    mesh->RecalculateNormals();
    for (const auto& normal : mesh->normals()) {
        EXPECT_EQ(normal, Vector3(0, 0, -1));
    }
}

TEST_F(RenderMeshTest, SmoothNormalsAreAreaWeightedAndNotWelded) {
    auto mesh = Mesh::Create();
    // Two triangles share vertex 0: one facing -z (area 0.5), one facing +y (area 2).
    mesh->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 0, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 3, 4});
    mesh->RecalculateNormals();
    const auto normals = mesh->normals();
    // Each term is the cross product of a triangle's edges, whose length is twice the area: (0, 0,
    // -1) and (0, 4, 0). Their sum (0, 4, -1) has length sqrt(17), so the larger triangle
    // dominates with y about 0.970 and z about -0.243.
    const Vector3 expected = (Vector3(0, 0, -1) * 1.0f + Vector3(0, 4, 0) * 1.0f).normalized();
    EXPECT_NEAR(normals[0].y, expected.y, 1e-5f);
    EXPECT_NEAR(normals[0].z, expected.z, 1e-5f);
    // Vertex 5 lies at the same point as vertex 0, but no triangle names it. Normals are gathered
    // by index and not by position, so it stays zero.
    EXPECT_EQ(normals[5], Vector3::zero());
}

TEST_F(RenderMeshTest, SubMeshesKeepTheirOwnIndices) {
    auto mesh = Quad();
    mesh->SetSubMeshCount(2);
    // Sub-mesh 1 is filled first, while sub-mesh 0 still holds the quad's six indices. Cutting
    // sub-mesh 0 to three then has to move the start of sub-mesh 1 to 3 without changing its
    // contents.
    mesh->SetTriangles({0, 2, 3}, 1);
    mesh->SetTriangles({0, 1, 2}, 0);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 2, 3}));
    EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->GetSubMesh(1).indexStart, 3);
}

TEST_F(RenderMeshTest, BadInputIsRefused) {
    auto mesh = Quad();
    EXPECT_THROW(mesh->SetTriangles({0, 1, 4}), ArgumentError);
    EXPECT_THROW(mesh->SetTriangles({0, 1}), ArgumentError);
    EXPECT_THROW(mesh->SetNormals({{0, 0, 1}}), ArgumentError);
    EXPECT_THROW(mesh->SetTriangles({0, 1, 2}, 3), ArgumentOutOfRangeError);
    // 16-bit indices can address at most 65536 vertices, so 70000 are refused until the index
    // format is widened.
    EXPECT_THROW(mesh->SetVertices(std::vector<Vector3>(70000)), ArgumentError);
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::vector<Vector3>(70000));
    EXPECT_EQ(mesh->vertexCount(), 70000);
}

TEST_F(RenderMeshTest, ClearKeepsOneEmptySubMeshAndVertexCountChangesResizeAttributes) {
    auto mesh = Quad();
    mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetVertices({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(mesh->uv().size(), 2u);
    mesh->Clear();
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    EXPECT_TRUE(mesh->triangles().empty());
}

TEST_F(RenderMeshTest, AnUnreadableMeshGivesNothingAndLogs) {
    auto mesh = Quad();
    // Passing true gives up access to the data. Later reads yield empty results and an error in
    // the log instead of an exception.
    mesh->UploadMeshData(true);
    EXPECT_TRUE(mesh->vertices().empty());
    mesh->RecalculateNormals();
    EXPECT_TRUE(log().Contains(LogType::Error, "Not allowed to access"));
}

TEST_F(RenderMeshTest, FilterInstancesItsMeshAndRendererReportsItsBounds) {
    auto object = MakeObject("Prop");
    auto filter = object->AddComponent<MeshFilter>();
    auto renderer = object->AddComponent<MeshRenderer>();
    auto quad = Quad();
    filter->SetSharedMesh(quad);
    // The first read of mesh() makes a copy of the shared mesh under a new name, and the second
    // read returns that same copy.
    auto own = filter->mesh();
    EXPECT_NE(own, quad);
    EXPECT_EQ(own->name(), "Quad Instance");
    EXPECT_EQ(filter->mesh(), own);
    object->transform()->SetPosition(Vector3(0, 0, 5));
    EXPECT_EQ(renderer->localBounds().center, Vector3(0.5f, 0.5f, 0));
    EXPECT_EQ(renderer->bounds().center, Vector3(0.5f, 0.5f, 5));

    auto empty = MakeObject("Empty")->AddComponent<MeshFilter>();
    EXPECT_TRUE(empty->mesh());
}

// Four separate streams and 32-bit indices, filled by a parallel job, then applied.
TEST_F(RenderMeshTest, WritableMeshDataRoundTripsThroughAJob) {
    constexpr int kTriangles = 50;
    auto data = Mesh::AllocateWritableMeshData(1);
    MeshData meshData = data[0];
    NativeArray<VertexAttributeDescriptor> layout(4, Allocator::Temp);
    // The last number in a descriptor is the stream. With one attribute per stream, each stream
    // can be viewed directly as an array of its vector type.
    layout[0] = {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0};
    layout[1] = {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, 1};
    layout[2] = {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 4, 2};
    layout[3] = {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2, 3};
    meshData.SetVertexBufferParams(kTriangles * 3, layout);
    layout.Dispose();
    meshData.SetIndexBufferParams(kTriangles * 3, IndexFormat::UInt32);
    meshData.SetSubMeshCount(1);
    SubMeshDescriptor descriptor(0, kTriangles * 3);
    descriptor.bounds = Bounds(Vector3::zero(), Vector3(10, 10, 10));
    // No index or position has been written yet, so the flags skip the check and the measuring
    // that would read them. The bounds supplied above are then kept: the job's positions span 49 x
    // 2 x 0, yet the mesh ends up with 10 x 10 x 10.
    meshData.SetSubMesh(0, descriptor, MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontRecalculateBounds);

    auto positions = meshData.GetVertexData<Vector3>(0);
    auto normals = meshData.GetVertexData<Vector3>(1);
    auto tangents = meshData.GetVertexData<Vector4>(2);
    auto uvs = meshData.GetVertexData<Vector2>(3);
    auto triangles = meshData.GetIndexData<int>().Reinterpret<Int3>();
    ASSERT_EQ(positions.Length(), kTriangles * 3);
    ASSERT_EQ(triangles.Length(), kTriangles);
    // The views are captured by value but still refer to the mesh data's memory. Iteration t
    // touches just vertices 3t to 3t + 2 and triangle t, so iterations can run side by side; t = 7
    // owns vertices 21 to 23. The job must be complete before the data is applied, since applying
    // ends the views.
    ScheduleParallelFor(kTriangles, 1, [=](int t) {
        for (int k = 0; k < 3; ++k) {
            const int v = t * 3 + k;
            positions[v] = Vector3(static_cast<float>(t), static_cast<float>(k), 0);
            normals[v] = Vector3(0, 0, -1);
            tangents[v] = Vector4(1, 0, 0, -1);
            uvs[v] = Vector2(static_cast<float>(k), 0);
        }
        triangles[t] = Int3{t * 3, t * 3 + 1, t * 3 + 2};
    }).Complete();

    auto mesh = Mesh::Create("Generated");
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
    EXPECT_FALSE(data.IsCreated());
    EXPECT_FALSE(positions.IsCreated());
    EXPECT_THROW(positions[0], InvalidOperationError);

    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt32);
    EXPECT_EQ(mesh->vertexCount(), kTriangles * 3);
    EXPECT_EQ(mesh->vertices()[3 * 7 + 2], Vector3(7, 2, 0));
    EXPECT_EQ(mesh->normals()[5], Vector3(0, 0, -1));
    EXPECT_EQ(mesh->tangents()[5], Vector4(1, 0, 0, -1));
    EXPECT_EQ(mesh->uv()[4], Vector2(1, 0));
    EXPECT_EQ(mesh->GetTriangles(0)[30], 30);
    EXPECT_EQ(mesh->bounds().size(), Vector3(10, 10, 10));
}

// Attributes interleaved in one stream, with more or fewer components than the mesh keeps, beside bytes in a
// stream of their own and 16-bit indices: each is read from its own place.
TEST_F(RenderMeshTest, AppliedMeshDataReadsInterleavedAndNarrowAttributes) {
    auto data = Mesh::AllocateWritableMeshData(1);
    MeshData meshData = data[0];
    const VertexAttributeDescriptor layout[] = {
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 3, 0},  // one more than a texture coordinate
        {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 2, 0},    // two fewer than a tangent
        {VertexAttribute::Color, VertexAttributeFormat::UNorm8, 4, 1},
    };
    meshData.SetVertexBufferParams(3, layout);
    meshData.SetIndexBufferParams(3, IndexFormat::UInt16);
    auto floats = meshData.GetVertexData<float>(0);
    ASSERT_EQ(floats.Length(), 3 * 8);
    // Stream 0 takes 3 + 3 + 2 = 8 floats per vertex. Storing each float's own index makes an
    // offset visible in the result: vertex 1 starts at 8, so its position is 8, 9, 10 and its
    // texture coordinate 11, 12, with 13 dropped.
    for (int i = 0; i < floats.Length(); ++i) {
        floats[i] = static_cast<float>(i);
    }
    auto colours = meshData.GetVertexData<std::uint8_t>(1);
    for (int i = 0; i < colours.Length(); ++i) {
        colours[i] = static_cast<std::uint8_t>(i * 20);
    }
    auto indices = meshData.GetIndexData<std::uint16_t>();
    indices[0] = 2;
    indices[2] = 1;
    meshData.SetSubMeshCount(1);
    meshData.SetSubMesh(0, SubMeshDescriptor(0, 3));

    auto mesh = Mesh::Create("Interleaved");
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
    EXPECT_EQ(mesh->vertices()[1], Vector3(8, 9, 10));
    EXPECT_EQ(mesh->uv()[1], Vector2(11, 12));
    // Vertex 2 starts at float 16 and its tangent at 22. The two components the layout lacks come
    // back as 0.
    EXPECT_EQ(mesh->tangents()[2], Vector4(22, 23, 0, 0));
    EXPECT_EQ(mesh->colors()[1], Color(80 / 255.0f, 100 / 255.0f, 120 / 255.0f, 140 / 255.0f));
    EXPECT_EQ(mesh->indexFormat(), IndexFormat::UInt16);
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{2, 0, 1}));
}

TEST_F(RenderMeshTest, MeshDataMeasuresSubMeshBoundsUnlessToldNot) {
    auto data = Mesh::AllocateWritableMeshData(1);
    MeshData meshData = data[0];
    const VertexAttributeDescriptor position{VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0};
    meshData.SetVertexBufferParams(3, std::span<const VertexAttributeDescriptor>(&position, 1));
    meshData.SetIndexBufferParams(3, IndexFormat::UInt16);
    auto vertices = meshData.GetVertexData<Vector3>();
    vertices[0] = Vector3(-1, 0, 0);
    vertices[1] = Vector3(1, 2, 0);
    vertices[2] = Vector3(0, 0, 4);
    auto indices = meshData.GetIndexData<std::uint16_t>();
    indices[1] = 1;
    indices[2] = 2;
    meshData.SetSubMeshCount(1);
    // Without flags the sub-mesh is checked and measured on the spot, so vertices and indices have
    // to be filled first. x runs from -1 to 1, y from 0 to 2 and z from 0 to 4, hence 2 x 2 x 4.
    meshData.SetSubMesh(0, SubMeshDescriptor(0, 3));
    EXPECT_EQ(meshData.GetSubMesh(0).bounds.size(), Vector3(2, 2, 4));
    indices[2] = 9;
    EXPECT_THROW(meshData.SetSubMesh(0, SubMeshDescriptor(0, 3)), ArgumentError);
    EXPECT_THROW(meshData.GetVertexData<Vector4>(), InvalidOperationError);
    EXPECT_THROW(meshData.GetVertexData<Vector3>(2), ArgumentOutOfRangeError);
    data.Dispose();
    EXPECT_FALSE(vertices.IsCreated());
    EXPECT_THROW(data.Dispose(), InvalidOperationError);
}

}  // namespace
}  // namespace corvane::platform
