/*
 * Checks the job that runs a mesh generator on worker threads. The generator states its counts and
 * bounds, the streams are laid out from these on the main thread, and the job then calls Execute
 * for each index once its dependency is done. After completion the buffers are applied to a mesh
 * and read back. A second streams type that only counts calls shows that generator and storage are
 * independent.
 */
#include "foundation/meshes/MeshJob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "foundation/meshes/MeshStreams.h"
#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"
#include "platform/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::Allocator;
using platform::Bounds;
using platform::JobHandle;
using platform::Mesh;
using platform::MeshDataArray;
using platform::NativeArray;
using platform::Vector3;

// A fan of one triangle per index around a centre vertex that no index owns; index i reads its rim point's
// height from an input that a job before it produces.
struct HeightFan {
    // Copying the generator into a job copies the array handle and not its elements, so heights
    // produced after the copy are still seen.
    NativeArray<float> Heights;
    int Count = 0;

    int JobLength() const { return Count; }
    int VertexCount() const { return Count + 1; }
    int IndexCount() const { return 3 * Count; }
    Bounds GetBounds() const { return Bounds({0, 0, 0}, {2, 2, 2}); }

    template <IMeshStreams S>
    void Execute(int index, const S& streams) const {
        // Vertex 0 is the centre, hence the shift by one. Index 2 writes vertex 3 and triangle 2,
        // {0, 3, 3}, so no two indices write to the same slot and they can run in parallel.
        streams.SetVertex(index + 1, {{static_cast<float>(index), Heights[index], 0}, {0, 1, 0}, {}, {}});
        streams.SetTriangle(index, {0, index + 1, index + 1});
    }
};

// Streams that only record the indices they were handed, from any thread.
struct CountingStreams {
    // Pointers let every copy of the streams, on whichever thread, add to the same two counters.
    std::atomic<int>* vertices = nullptr;
    std::atomic<int>* triangles = nullptr;
    void SetVertex(int, const MeshVertex&) const { vertices->fetch_add(1); }
    void SetTriangle(int, const MeshTriangle&) const { triangles->fetch_add(1); }
};

class MeshJobTest : public EngineFixture {};

TEST_F(MeshJobTest, BuildsTheMeshOnWorkersAfterTheJobThatProducesItsInput) {
    const int count = 64;
    NativeArray<float> heights(count, Allocator::TempJob);
    const JobHandle produce =
        platform::ScheduleParallelFor(count, 1, [heights](int i) { heights[i] = 0.5f * static_cast<float>(i); });

    const HeightFan fan{heights, count};
    MeshDataArray data = Mesh::AllocateWritableMeshData(1);
    MeshStreams streams;
    // The layout must exist before the streams are copied into the job and before the centre
    // vertex is written.
    streams.Setup(data[0], fan.GetBounds(), fan.VertexCount(), fan.IndexCount());
    streams.SetVertex(0, {{0, 0, 0}, {0, 1, 0}, {}, {}});
    const MeshJob<HeightFan, MeshStreams> job{fan, streams};
    // Passing produce as the dependency keeps the fan from reading heights that are not written
    // yet. Complete blocks until both jobs are done, and only then may the mesh data be applied
    // and the heights disposed.
    job.ScheduleParallel(1, produce).Complete();

    auto mesh = Mesh::Create("fan");
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
    heights.Dispose();
    const auto vertices = mesh->vertices();
    const auto indices = mesh->GetIndices(0);
    ASSERT_EQ(vertices.size(), static_cast<std::size_t>(count + 1));
    ASSERT_EQ(indices.size(), static_cast<std::size_t>(3 * count));
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        // For i = 10 this expects vertex 11 at (10, 5, 0) and the value 11 in index slot 31.
        EXPECT_EQ(vertices[static_cast<std::size_t>(i + 1)], Vector3(static_cast<float>(i), 0.5f * i, 0));
        EXPECT_EQ(indices[static_cast<std::size_t>(3 * i + 1)], i + 1);
    }
    EXPECT_EQ(mesh->normals()[0], Vector3(0, 1, 0)) << "the centre written on the main thread survives";
}

TEST_F(MeshJobTest, ExecuteHandsEachIndexOnceToAnyStreamsType) {
    std::atomic<int> vertices{0};
    std::atomic<int> triangles{0};
    NativeArray<float> heights(100, Allocator::TempJob);
    const MeshJob<HeightFan, CountingStreams> job{{heights, 100}, {&vertices, &triangles}};
    // 100 is not a multiple of 7 (14 times 7 is 98), and the totals must still come to exactly
    // 100.
    job.ScheduleParallel(7, {}).Complete();
    EXPECT_EQ(vertices.load(), 100);
    EXPECT_EQ(triangles.load(), 100);
    heights.Dispose();
}

TEST_F(MeshJobTest, NoJobIndicesStillLeavesTheLaidOutMesh) {
    MeshDataArray data = Mesh::AllocateWritableMeshData(1);
    MeshStreams streams;
    // The sizes come from Setup and not from the generator, so the mesh keeps 4 vertices and 6
    // indices although no index runs.
    streams.Setup(data[0], Bounds(), 4, 6);
    // An array that was never allocated is acceptable here, because a length of 0 means Execute is
    // not called and nothing reads it.
    const MeshJob<HeightFan, MeshStreams> job{{NativeArray<float>(), 0}, streams};
    const JobHandle handle = job.ScheduleParallel(1, {});
    handle.Complete();
    EXPECT_TRUE(handle.IsCompleted());
    auto mesh = Mesh::Create("empty job");
    Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
    EXPECT_EQ(mesh->vertexCount(), 4);
    EXPECT_EQ(mesh->GetIndices(0).size(), 6u);
}

}  // namespace
}  // namespace corvane::testing
