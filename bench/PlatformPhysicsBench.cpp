// Ray casts per second against 1,000 static boxes, in one run: one at a time through Physics::Raycast (each
// query first checks the colliders' transforms), the bare query on one thread against the synced world, and
// RaycastCommand batches spread over all cores.
#include <benchmark/benchmark.h>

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

void PhysicsRaycastOneByOne(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        for (const Ray& ray : scene.rays) {
            RaycastHit hit;
            scene.hits += Physics::Raycast(ray, hit, 200.0f) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(scene.hits);
    state.SetItemsProcessed(state.iterations() * kRays);
}

void BareQueryOneThread(benchmark::State& state) {
    Scene scene;
    const PhysicsWorld& world = PhysicsWorld::Current();
    const PhysicsWorld::Filter filter{Physics::kDefaultRaycastLayers, true};
    for (auto _ : state) {
        for (const Ray& ray : scene.rays) {
            PhysicsWorld::Found nearest;
            scene.hits += world.RaycastNearest(ray.origin(), ray.direction(), 200.0f, filter, nearest) ? 1 : 0;
        }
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
    for (auto _ : state) {
        RaycastCommand::ScheduleBatch(commands, results, static_cast<int>(state.range(0))).Complete();
    }
    for (const RaycastHit& hit : results) {
        scene.hits += hit.collider() ? 1 : 0;
    }
    benchmark::DoNotOptimize(scene.hits);
    state.counters["workers"] = JobSystem::WorkerCount() + 1;
    state.SetItemsProcessed(state.iterations() * kRays);
    commands.Dispose();
    results.Dispose();
}

BENCHMARK(PhysicsRaycastOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQueryOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(RaycastCommandBatchAllCores)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
