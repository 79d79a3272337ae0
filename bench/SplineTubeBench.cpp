// Cost of one tube rebuild over a 64-knot spline: the whole rebuild (scaffolding included), and the mesh alone
// built by the mesh job against the same mesh built on the calling thread, by the same generator in a plain
// loop and from plain lists set on the mesh, all in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "foundation/meshes/MeshJob.h"
#include "foundation/meshes/MeshStreams.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/render/BezierKnot.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/SplineContainer.h"
#include "presentation/geometry/SplineTubeBuilder.h"
#include "presentation/geometry/TubeShape.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

// Every benchmark below uses the same knot count, so their times can be compared directly.
constexpr int kKnots = 64;

// A builder over a winding 64-knot spline, with default sides, radius and bend steps.
struct Tube {
    Ref<SplineTubeBuilder> builder;

    Tube() {
        auto object = GameObject::Create("Tube");
        Spline spline;
        for (int i = 0; i < kKnots; ++i) {
            const float t = static_cast<float>(i);
            // Each knot lies one unit further along z while x and y wind: knot 10, for example,
            // sits near (1.31, -0.99, 10).
            spline.Add(BezierKnot(Vector3(std::sin(t * 0.7f) * 2.0f, std::cos(t * 0.3f), t)));
        }
        object->AddComponent<SplineContainer>()->SetSpline(spline);
        object->AddComponent<MeshFilter>();
        builder = object->AddComponent<SplineTubeBuilder>();
    }

    // The rings of one rebuild, without the mesh.
    std::vector<TubeRing> Rings() const {
        builder->Setup();
        builder->CreateRoot();
        auto rings = builder->BuildRings();
        // The root is not needed once the rings are built; left in place it would stay in the
        // scene during the timed loop.
        DestroyImmediate(builder->Root);
        return rings;
    }
};

void TubeRebuild(benchmark::State& state) {
    // Declared before the tube, so the engine exists when the tube's objects are created and
    // outlives the tube.
    Engine engine;
    Tube tube;
    for (auto _ : state) {
        tube.builder->Rebuild();
        // Destroyed inside the timed loop, so the result covers the mesh's removal as well as its
        // rebuild.
        DestroyImmediate(tube.builder->TubeMesh);
    }
    state.counters["rings"] = static_cast<double>(tube.builder->RingCount);
}

// Times one mesh build per iteration from rings computed once beforehand, so sampling the spline
// stays out of the result. The flag is a template argument: the unused path is dropped at compile
// time, and both variants share the same shape setup, allocation and apply.
template <bool kUseJob>
void BuildTubeMesh(benchmark::State& state) {
    Engine engine;
    Tube tube;
    const std::vector<TubeRing> rings = tube.Rings();
    const Ref<Mesh> mesh = Mesh::Create("bench tube");
    for (auto _ : state) {
        TubeShape shape = TubeShape::FromRings(rings, tube.builder->Sides);
        // Applying the data below also disposes of it, so each iteration has to allocate its own.
        MeshDataArray data = Mesh::AllocateWritableMeshData(1);
        MeshStreams streams;
        streams.Setup(data[0], shape.Bounds(), shape.VertexCount(), shape.IndexCount());
        if constexpr (kUseJob) {
            // Complete waits for the scheduled work; without it the data could be applied while
            // worker threads are still writing to it.
            MeshJob<TubeShape, MeshStreams>{shape, streams}
                .ScheduleParallel(SplineTubeBuilder::kRingsPerJobBatch, {})
                .Complete();
        } else {
            for (int i = 0; i < shape.JobLength(); ++i) {
                shape.Execute(i, streams);
            }
        }
        Mesh::ApplyAndDisposeWritableMeshData(data, mesh);
        shape.Dispose();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(rings.size()));
}

void TubeMeshJob(benchmark::State& state) {
    BuildTubeMesh<true>(state);
}
void TubeMeshSingleThread(benchmark::State& state) {
    BuildTubeMesh<false>(state);
}

// The same vertices, texture coordinates and indices built as plain lists and set on the mesh.
void TubeMeshPlainLists(benchmark::State& state) {
    Engine engine;
    Tube tube;
    const std::vector<TubeRing> rings = tube.Rings();
    const int sides = tube.builder->Sides;
    const int ringCount = static_cast<int>(rings.size());
    // Each ring stores its points twice, and each gap between rings adds two seam vertices at the
    // end of the list. With 4 sides and 3 rings that is 24 + 4 = 28.
    const int vertexCount = 2 * sides * ringCount + 2 * (ringCount - 1);
    const Ref<Mesh> mesh = Mesh::Create("bench tube");
    for (auto _ : state) {
        std::vector<Vector3> vertices(static_cast<std::size_t>(vertexCount));
        std::vector<Vector2> uv(static_cast<std::size_t>(vertexCount));
        std::vector<int> triangles;
        triangles.reserve(static_cast<std::size_t>(6 * sides * (ringCount - 1)));
        float travelled = 0.0f;
        for (int r = 0; r < ringCount; ++r) {
            const TubeRing& ring = rings[static_cast<std::size_t>(r)];
            if (r > 0) {
                // The distance along the ring centers becomes the second texture coordinate, so
                // the texture follows length and not ring number.
                travelled += (ring.Center - rings[static_cast<std::size_t>(r - 1)].Center).magnitude();
            }
            for (int j = 0; j < sides; ++j) {
                const auto first = static_cast<std::size_t>(2 * sides * r + j);
                const Vector2 coordinate{1.0f - static_cast<float>(j) / static_cast<float>(sides), travelled};
                // Both copies share position and coordinate; they exist so that neighbouring sides
                // can use different vertices.
                vertices[first] = vertices[first + static_cast<std::size_t>(sides)] =
                    ring.Points[static_cast<std::size_t>(j)];
                uv[first] = uv[first + static_cast<std::size_t>(sides)] = coordinate;
            }
            if (r > 0) {
                // Point 0 already carries 1 as its first coordinate, so the closing side needs
                // separate vertices with 0. They fill the list from its end: with 28 vertices, the
                // gap after ring 0 uses 27 and 26, the next one 25 and 24.
                vertices[static_cast<std::size_t>(vertexCount - 2 * r)] = ring.Points[0];
                uv[static_cast<std::size_t>(vertexCount - 2 * r)] = {0.0f, travelled};
            }
            if (r < ringCount - 1) {
                vertices[static_cast<std::size_t>(vertexCount - 2 * r - 1)] = ring.Points[0];
                uv[static_cast<std::size_t>(vertexCount - 2 * r - 1)] = {0.0f, travelled};
                for (int j = 0; j < sides; ++j) {
                    // Even sides take the first copy of the points and odd sides the second. With
                    // 4 sides, ring 0 starts its sides at 0, 5, 2 and 7, so side 0 ends on vertex
                    // 1 while side 1 starts on 5.
                    const int a = 2 * sides * r + (j % 2) * sides + j;
                    const int b = a + 2 * sides;
                    const bool closing = j == sides - 1;
                    const int aNext = closing ? vertexCount - 2 * r - 1 : a + 1;
                    // This seam vertex belongs to the next ring and is filled on the next pass;
                    // only its index is needed here.
                    const int bNext = closing ? vertexCount - 2 * r - 2 : b + 1;
                    triangles.insert(triangles.end(), {a, aNext, b, aNext, bNext, b});
                }
            }
        }
        // The mesh is reused across iterations, so the previous contents go before the new lists
        // are set.
        mesh->Clear(true);
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(triangles);
        mesh->SetUV(std::move(uv));
    }
    // Counting rings as items gives the same throughput unit as the two generator benchmarks.
    state.SetItemsProcessed(state.iterations() * ringCount);
}

BENCHMARK(TubeRebuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(TubeMeshJob)->Unit(benchmark::kMicrosecond);
BENCHMARK(TubeMeshSingleThread)->Unit(benchmark::kMicrosecond);
BENCHMARK(TubeMeshPlainLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
