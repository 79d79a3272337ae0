// Ray casts per second against 1,000 static boxes that do not move, in one run: one at a time through
// Physics::Raycast (each query first brings the world up to date), the bare query on one thread against the
// synced world, and RaycastCommand batches spread over all cores. The first and the last report their ratio to
// the bare query measured in the same run: `vsBare` (time per cast against the bare query's) and `speedup`.
// The rows at three world sizes move ten colliders and then sync (and cast, or step): the cost should follow what
// moved, not how many colliders the world holds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/jobs/JobSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastCommand.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace corvane::platform;

constexpr int kBoxes = 1000;
constexpr int kRays = 4096;

struct Scene {
    Engine engine;
    std::vector<Ray> rays;
    Ref<Transform> firstBox;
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
            if (i == 0) {
                firstBox = object->transform();
            }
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

// Every ray through the bare query on the calling thread; the number of hits.
int BareQueries(const PhysicsWorld& world, const std::vector<Ray>& rays) {
    const PhysicsWorld::Filter filter{Physics::kDefaultRaycastLayers, true};
    int hits = 0;
    for (const Ray& ray : rays) {
        PhysicsWorld::Found nearest;
        hits += world.RaycastNearest(ray.origin(), ray.direction(), 200.0f, filter, nearest) ? 1 : 0;
    }
    return hits;
}

void BareQueries(Scene& scene) {
    scene.hits += BareQueries(PhysicsWorld::Current(), scene.rays);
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

// One box moves before every cast (a game that moves something between its queries): each cast first looks for
// what moved among all colliders and refreshes that one.
void PhysicsRaycastAfterEachMove(benchmark::State& state) {
    Scene scene;
    const Ref<Transform> moving = scene.firstBox;
    const Vector3 start = moving->position();
    const double bare = BareSeconds(scene);
    double total = 0.0;
    int step = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (const Ray& ray : scene.rays) {
            moving->SetPosition(start + Vector3(0.0f, 0.001f * static_cast<float>(++step % 2), 0.0f));
            RaycastHit hit;
            scene.hits += Physics::Raycast(ray, hit, 200.0f) ? 1 : 0;
        }
        total += Seconds(begin);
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

// The ceiling of the batch's speedup on this machine: the bare query run on as many threads as the batch uses,
// each thread on the whole ray set, with no job system in between. `speedup` is the throughput of all threads
// together against one thread's, measured in the same run; a batch cannot beat it.
void BareQueryEveryThreadNoJobs(benchmark::State& state) {
    Scene scene;
    const double bare = BareSeconds(scene);
    const PhysicsWorld& world = PhysicsWorld::Current();
    const int threads = JobSystem::WorkerCount() + 1;
    constexpr int kPasses = 4;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> running;
        std::vector<int> hits(static_cast<std::size_t>(threads));
        for (int t = 0; t < threads; ++t) {
            running.emplace_back([&world, &scene, &hits, t] {
                for (int pass = 0; pass < kPasses; ++pass) {
                    hits[static_cast<std::size_t>(t)] += BareQueries(world, scene.rays);
                }
            });
        }
        for (auto& thread : running) {
            thread.join();
        }
        scene.hits += hits.front();
        total += Seconds(start);
    }
    state.counters["threads"] = threads;
    state.counters["speedup"] = bare * threads * kPasses / (total / static_cast<double>(state.iterations()));
    benchmark::DoNotOptimize(scene.hits);
    state.SetItemsProcessed(state.iterations() * kRays * threads * kPasses);
}

// N boxes at the density of the scene above (the cube's side grows with the cube root of N), ten of them moving.
struct SizedScene {
    Engine engine;
    std::vector<Ref<Transform>> moving;
    std::vector<Vector3> starts;
    std::vector<Ray> rays;
    int hits = 0;
    int step = 0;

    explicit SizedScene(int boxes) {
        const float half = 50.0f * std::cbrt(static_cast<float>(boxes) / static_cast<float>(kBoxes));
        std::mt19937 random(1234);
        std::uniform_real_distribution<float> place(-half, half);
        std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
        std::uniform_real_distribution<float> extent(0.5f, 3.0f);
        for (int i = 0; i < boxes; ++i) {
            auto object = GameObject::Create("Box");
            object->transform()->SetPosition({place(random), place(random), place(random)});
            object->transform()->SetRotation(Quaternion::Euler(angle(random), angle(random), angle(random)));
            object->AddComponent<BoxCollider>()->SetSize({extent(random), extent(random), extent(random)});
            if (i % (boxes / 10) == 0) {
                moving.push_back(object->transform());
                starts.push_back(object->transform()->position());
            }
        }
        std::uniform_real_distribution<float> near(-50.0f, 50.0f);
        for (int i = 0; i < kRays; ++i) {
            const Vector3 from(near(random), near(random), near(random));
            const Vector3 to(near(random), near(random), near(random));
            rays.emplace_back(from, to - from);
        }
        Physics::SyncTransforms();
    }

    // Each of the ten a step up or back (half a metre, so that their tree leaves change).
    void MoveTen() {
        const Vector3 offset(0.0f, 0.5f * static_cast<float>(++step % 2), 0.0f);
        for (std::size_t i = 0; i < moving.size(); ++i) {
            moving[i]->SetPosition(starts[i] + offset);
        }
    }
};

// Ten colliders move, then the world syncs: the cost of the sync alone.
void PhysicsSyncAfterMovingTen(benchmark::State& state) {
    SizedScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.MoveTen();
        Physics::SyncTransforms();
    }
    state.SetItemsProcessed(state.iterations());
}

// Ten colliders move, then one ray query (which syncs first).
void PhysicsRaycastAfterMovingTen(benchmark::State& state) {
    SizedScene scene(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        scene.MoveTen();
        RaycastHit hit;
        scene.hits += Physics::Raycast(scene.rays[next], hit, 200.0f) ? 1 : 0;
        next = (next + 1) % scene.rays.size();
    }
    benchmark::DoNotOptimize(scene.hits);
    state.SetItemsProcessed(state.iterations());
}

// The ten carry rigidbodies without gravity that rise and fall in turn; the others stay put. One fixed step of the
// world (its sync, Bullet's step and the contacts): it should cost what the ten touch, not what the world holds.
void PhysicsStepTenMoving(benchmark::State& state) {
    SizedScene scene(static_cast<int>(state.range(0)));
    std::vector<Ref<Rigidbody>> bodies;
    for (const Ref<Transform>& transform : scene.moving) {
        auto body = transform->gameObject()->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        bodies.push_back(body);
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    constexpr float kFixedStep = 0.02f;
    // Bullet's broad phase moves newly added objects into its tree of resting ones during the first steps after
    // they join (a cost of loading, once per object): the timed steps are those of a world that has settled.
    for (int i = 0; i < 3; ++i) {
        world.Step(kFixedStep);
    }
    int step = 0;
    for (auto _ : state) {
        const float speed = ++step % 2 == 0 ? 5.0f : -5.0f;
        for (const Ref<Rigidbody>& body : bodies) {
            body->SetVelocity({0.0f, speed, 0.0f});
        }
        world.Step(kFixedStep);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(PhysicsSyncAfterMovingTen)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsRaycastAfterMovingTen)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepTenMoving)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsRaycastOneByOne)->Unit(benchmark::kMillisecond);
BENCHMARK(PhysicsRaycastAfterEachMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BareQueryOneThread)->Unit(benchmark::kMillisecond);
BENCHMARK(RaycastCommandBatchAllCores)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareQueryEveryThreadNoJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
