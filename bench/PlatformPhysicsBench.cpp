// Ray casts per second against 1,000 static boxes that do not move, in one run: one at a time through
// Physics::Raycast (each query first brings the world up to date), the bare query on one thread against the
// synced world, and RaycastCommand batches spread over all cores. The first and the last report their ratio to
// the bare query measured in the same run: `vsBare` (time per cast against the bare query's) and `speedup`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/jobs/JobSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastCommand.h"

namespace {

using namespace corvane::platform;

constexpr int kBoxes = 1000;
constexpr int kRays = 4096;

struct Scene {
    Engine engine;
    std::vector<Ray> rays;
    int hits = 0;

    Scene() {
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> place(-50.0f, 50.0f);
        std::uniform_real_distribution<float> extent(0.5f, 3.0f);
        for (int i = 0; i < kBoxes; ++i) {
            auto object = GameObject::Create("Box" + std::to_string(i));
            object->transform()->SetPosition({place(random), place(random), place(random)});
            object->transform()->SetRotation(Quaternion::Euler(place(random), place(random), place(random)));
            object->AddComponent<BoxCollider>()->SetSize({extent(random), extent(random), extent(random)});
        }
        for (int i = 0; i < kRays; ++i) {
            const Vector3 from(place(random), place(random), place(random));
            const Vector3 to(place(random), place(random), place(random));
            rays.emplace_back(from, to - from);
        }
        Physics::SyncTransforms();
    }
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every ray through the bare query on this thread.
void BareQueries(Scene& scene) {
    const PhysicsWorld& world = PhysicsWorld::Current();
    const PhysicsWorld::Filter filter{Physics::kDefaultRaycastLayers, true};
    for (const Ray& ray : scene.rays) {
        PhysicsWorld::Found nearest;
        scene.hits += world.RaycastNearest(ray.origin(), ray.direction(), 200.0f, filter, nearest) ? 1 : 0;
    }
}

// The baseline of the ratios: the best of a few passes of the bare query.
double BareSeconds(Scene& scene) {
    double best = 0.0;
    for (int pass = 0; pass < 5; ++pass) {
        const auto start = std::chrono::steady_clock::now();
        BareQueries(scene);
        best = pass == 0 ? Seconds(start) : std::min(best, Seconds(start));
    }
    return best;
}

void PhysicsRaycastOneByOne(benchmark::State& state) {
    Scene scene;
    const double bare = BareSeconds(scene);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Ray& ray : scene.rays) {
            RaycastHit hit;
            scene.hits += Physics::Raycast(ray, hit, 200.0f) ? 1 : 0;
        }
        total += Seconds(start);
    }
    benchmark::DoNotOptimize(scene.hits);
    state.counters["vsBare"] = total / static_cast<double>(state.iterations()) / bare;
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BareQueryOneThread(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        BareQueries(scene);
    }
    benchmark::DoNotOptimize(scene.hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void RaycastCommandBatchAllCores(benchmark::State& state) {
    Scene scene;
    NativeArray<RaycastCommand> commands(kRays, Allocator::Persistent);
    NativeArray<RaycastHit> results(kRays, Allocator::Persistent);
    for (int i = 0; i < kRays; ++i) {
        const Ray& ray = scene.rays[static_cast<std::size_t>(i)];
        commands[i] = RaycastCommand(ray.origin(), ray.direction(), QueryParameters(), 200.0f);
    }
    const double bare = BareSeconds(scene);
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        RaycastCommand::ScheduleBatch(commands, results, static_cast<int>(state.range(0))).Complete();
        total += Seconds(start);
    }
    for (const RaycastHit& hit : results) {
        scene.hits += hit.collider() ? 1 : 0;
    }
    benchmark::DoNotOptimize(scene.hits);
    state.counters["workers"] = JobSystem::WorkerCount() + 1;
    state.counters["speedup"] = bare / (total / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * kRays);
    commands.Dispose();
    results.Dispose();
}

BENCHMARK(PhysicsRaycastOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQueryOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(RaycastCommandBatchAllCores)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
