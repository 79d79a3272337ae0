// Cost of building the radial fan mesh with the mesh job against the same generator run in a plain loop on
// the calling thread, in the same run: layout, centre vertex, every rim vertex and triangle, and the apply.
#include <benchmark/benchmark.h>

#include "foundation/meshes/MeshJob.h"
#include "foundation/meshes/MeshStreams.h"
#include "platform/core/Engine.h"
#include "platform/jobs/Allocator.h"
#include "platform/jobs/NativeArray.h"
#include "platform/render/Mesh.h"
#include "puzzle/vision/RadialRaycastMesh.h"

namespace {

using namespace corvane;
using namespace corvane::platform;
using Shape = RadialRaycastMesh::RadialFanShape;

// A ring of casts that all missed, as in an open room.
struct Ring {
    NativeArray<SpherecastCommand> commands;
    NativeArray<RaycastHit> hits;
    Ref<Mesh> mesh = Mesh::Create("bench fan");

    explicit Ring(int rays) : commands(rays, Allocator::Persistent), hits(rays, Allocator::Persistent) {
        const RadialRaycastMesh::RadialCastCommandJob job{rays,    Vector3(), 0.05f, 10.0f, QueryParameters(128),
                                                          commands};
        for (int i = 0; i < rays; ++i) {
            job.Execute(i);
        }
    }
    ~Ring() {
        commands.Dispose();
        hits.Dispose();
    }
};

template <bool kUseJob>
void BuildFan(benchmark::State& state) {
    Engine engine;
    Ring ring(static_cast<int>(state.range(0)));
    const Shape shape{Vector3(), 10.0f, ring.commands, ring.hits};
    for (auto _ : state) {
        MeshDataArray data = Mesh::AllocateWritableMeshData(1);
        MeshStreams streams;
        streams.Setup(data[0], shape.Bounds(), shape.VertexCount(), shape.IndexCount());
        shape.WriteCentre(streams, ring.mesh);
        if constexpr (kUseJob) {
            MeshJob<Shape, MeshStreams>{shape, streams}.ScheduleParallel(1, {}).Complete();
        } else {
            for (int i = 0; i < shape.JobLength(); ++i) {
                shape.Execute(i, streams);
            }
        }
        Mesh::ApplyAndDisposeWritableMeshData(data, ring.mesh);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void FanMeshJob(benchmark::State& state) {
    BuildFan<true>(state);
}
void FanMeshSingleThread(benchmark::State& state) {
    BuildFan<false>(state);
}

BENCHMARK(FanMeshJob)->Arg(512)->Arg(4096);
BENCHMARK(FanMeshSingleThread)->Arg(512)->Arg(4096);

}  // namespace

BENCHMARK_MAIN();
