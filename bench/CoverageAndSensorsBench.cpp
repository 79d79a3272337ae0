// Cost of one coverage-texture refresh (256 rays on a 256 x 256 texture) with its ray-cast batch and drawing
// jobs on the job workers, polled frame by frame as the component does, against the same work in a plain loop
// on the calling thread; and cost of one frame of 20 target sensors that each hold 200 candidates, against the
// same frame with the sensors disabled. Both pairs run in the same program.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/jobs/Allocator.h"
#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastCommand.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "puzzle/sensors/ISensorTarget.h"
#include "puzzle/sensors/TargetSensor.h"
#include "puzzle/vision/RaycastCoverageTexture.h"

namespace {

using namespace corvane;
using namespace corvane::platform;
using Pixel = RaycastCoverageTexture::Pixel;

// Three benchmarks measure one refresh and two measure sensor frames, each building a fresh Engine
// and scene before its timed loop. The coverage trio shares BuildRoom and MakeCoverage, then
// either lets the component run its own refresh, schedules that work by hand, or does it in a
// plain loop. In all three, ray distances become fractions of the range, and the lines are drawn
// only after the texture has been cleared. The sensor pair comes from one template whose flag only
// decides whether the filled sensors stay enabled, so the difference between the two timings is
// the sensors' share of a frame.
constexpr int kRays = 256;
constexpr int kSize = 256;
constexpr float kDistance = 10.0f;

// A room: walls on three sides at different distances, open on the fourth, so rays stop at varied lengths.
void BuildRoom() {
    // The wall centres lie 6, 4 and 8 units from the origin, all within kDistance, so rays aimed
    // straight at them hit. Rays towards negative z meet no wall and keep the full length.
    const Vector3 positions[] = {{6, 0, 0}, {0, 0, 4}, {-8, 0, 0}};
    const Vector3 sizes[] = {{0.5f, 4, 12}, {12, 4, 0.5f}, {0.5f, 4, 12}};
    for (int i = 0; i < 3; ++i) {
        auto wall = GameObject::Create("Wall");
        wall->transform()->SetPosition(positions[i]);
        wall->AddComponent<BoxCollider>()->SetSize(sizes[i]);
    }
}

// The object stays inactive until the renderer, ray count, texture size and distance are set, so
// that activation finds a complete configuration. Keep new settings ahead of the second SetActive
// call.
Ref<RaycastCoverageTexture> MakeCoverage() {
    auto object = GameObject::Create("Coverage");
    object->SetActive(false);
    auto renderer = object->AddComponent<Renderer>();
    renderer->SetSharedMaterial(Material::Create(Shader::Create("Coverage")));
    auto coverage = object->AddComponent<RaycastCoverageTexture>();
    coverage->MaterialSource = renderer;
    coverage->RayCount = kRays;
    coverage->Width = kSize;
    coverage->Height = kSize;
    coverage->Distance = kDistance;
    object->SetActive(true);
    return coverage;
}

void CoverageRefreshOnWorkers(benchmark::State& state) {
    Engine engine;
    BuildRoom();
    auto coverage = MakeCoverage();
    long long frames = 0;
    for (auto _ : state) {
        coverage->Refresh();
        while (coverage->IsBuilding()) {
            // A tick of zero seconds gives the component its next poll without advancing game
            // time. The cost of these whole ticks is part of the measured refresh.
            engine.Tick(0.0f);
            ++frames;
        }
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// The same jobs as the refresh, each completed as soon as the next step needs it (the calling thread helps):
// the work on the workers without the frame-by-frame polling.
void CoverageJobsCompletedAtOnce(benchmark::State& state) {
    Engine engine;
    BuildRoom();
    auto coverage = MakeCoverage();
    // Refresh is not called here, so the texture must already exist once MakeCoverage has
    // activated the component.
    const Ref<Texture2D>& texture = coverage->CoverageTexture();
    const Vector3 centre = coverage->transform()->position();
    // The arrays are allocated once and reused by every iteration, which keeps allocation out of
    // the timing. They need an explicit Dispose, made after the last iteration has completed its
    // jobs.
    NativeArray<RaycastCommand> commands(kRays, Allocator::Persistent);
    NativeArray<RaycastHit> hits(kRays, Allocator::Persistent);
    NativeArray<float> reach(kRays, Allocator::Persistent);
    // Dividing by the ray count leaves out the closing angle, so ray 255 stops one step short of
    // ray 0 instead of repeating it. Ray 64 is a quarter turn and points along positive z.
    const float step = RaycastCoverageTexture::kTwoPi / static_cast<float>(kRays);
    for (auto _ : state) {
        for (int j = 0; j < kRays; ++j) {
            const float angle = step * static_cast<float>(j);
            commands[j] = RaycastCommand(centre, Vector3(std::cos(angle), 0.0f, std::sin(angle)),
                                         QueryParameters(RaycastCoverageTexture::kQueryMask), kDistance);
        }
        const JobHandle cast = RaycastCommand::ScheduleBatch(commands, hits, 1, 1);
        const NativeArray<Pixel> pixels = texture->GetRawTextureData<Pixel>();
        const RaycastCoverageTexture::CoverageClearJob clear{
            RaycastCoverageTexture::ToPixel(RaycastCoverageTexture::kClearColour), pixels};
        // Clearing may overlap the ray casts because the two touch different arrays. The lambda
        // holds its own copy of the job, so it doesn't depend on the loop's local variable.
        const JobHandle cleared = ScheduleParallelFor(pixels.Length(), 1, [clear](int index) { clear.Execute(index); });
        // The hits may be read only once the cast is complete. The clear is not waited for here,
        // because the line job takes it as a dependency.
        cast.Complete();
        for (int j = 0; j < kRays; ++j) {
            // A hit at 5.75 units is stored as 0.575. A ray without a collider gets 1, the full
            // range.
            reach[j] = hits[j].collider() ? hits[j].distance / kDistance : 1.0f;
        }
        const RaycastCoverageTexture::CoverageLineJob lines{
            kRays, kDistance, kSize, kSize, RaycastCoverageTexture::ToPixel(RaycastCoverageTexture::kLineColour),
            reach, pixels};
        // The dependency on the clear keeps it from wiping lines already drawn. Completing this
        // job therefore completes the clear too, and no job still writes pixels when Apply runs.
        ScheduleParallelFor(
            kRays, 1, [lines](int index) { lines.Execute(index); }, cleared)
            .Complete();
        texture->Apply(true, false);
    }
    commands.Dispose();
    hits.Dispose();
    reach.Dispose();
}

// The engine is never ticked inside the timed loop, so this figure holds no frame-loop cost,
// unlike CoverageRefreshOnWorkers.
void CoverageRefreshSingleThread(benchmark::State& state) {
    Engine engine;
    BuildRoom();
    auto coverage = MakeCoverage();
    const Ref<Texture2D>& texture = coverage->CoverageTexture();
    const Vector3 centre = coverage->transform()->position();
    std::vector<float> reach(kRays);
    const Pixel clear = RaycastCoverageTexture::ToPixel(RaycastCoverageTexture::kClearColour);
    const Pixel line = RaycastCoverageTexture::ToPixel(RaycastCoverageTexture::kLineColour);
    for (auto _ : state) {
        const float step = RaycastCoverageTexture::kTwoPi / static_cast<float>(kRays);
        for (int j = 0; j < kRays; ++j) {
            const float angle = step * static_cast<float>(j);
            RaycastHit hit;
            const bool hitSomething = Physics::Raycast(centre, Vector3(std::cos(angle), 0.0f, std::sin(angle)), hit,
                                                       kDistance, RaycastCoverageTexture::kQueryMask);
            reach[static_cast<std::size_t>(j)] = hitSomething ? hit.distance / kDistance : 1.0f;
        }
        const std::span<Pixel> pixels = texture->GetRawTextureData<Pixel>().AsSpan();
        for (Pixel& pixel : pixels) {
            pixel = clear;
        }
        for (int j = 0; j < kRays; ++j) {
            const float angle = step * static_cast<float>(j);
            const float c = std::cos(angle) * reach[static_cast<std::size_t>(j)];
            const float s = std::sin(angle) * reach[static_cast<std::size_t>(j)];
            const float size = static_cast<float>(kSize);
            // Both ends are in pixels, with the ray origin at the texture centre (128, 128). A ray
            // along positive x with reach 0.575 ends at (256 * 0.575 + 256) / 2 = 201.6 across.
            RaycastCoverageTexture::CoverageLineJob::DrawLine(
                pixels, kSize, kSize, Vector2(size * 0.5f, size * 0.5f),
                Vector2((size * c + size) * 0.5f, (size * s + size) * 0.5f), line);
        }
        texture->Apply(true, false);
    }
}

// A candidate that is always targetable, aimed at its own position.
class BenchTarget : public Behaviour, public ISensorTarget {
public:
    Event<ISensorTarget&>& TargetabilityChanged() override { return changed_; }
    bool CanBeTargeted() const override { return true; }
    Vector3 AimPoint() const override { return transform()->position(); }
    void OnTargeted() override {}
    void OnUntargeted() override {}

private:
    // This class never raises the event; it exists because the interface must return a reference
    // to one.
    Event<ISensorTarget&> changed_;
};

constexpr int kSensors = 20;
constexpr int kCandidates = 200;

// Candidates, colliders and sensor contents are built alike for both values of the flag, so the
// disabled run carries the same scene.
template <bool kSensorsEnabled>
void SensorFrame(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<BenchTarget>> candidates;
    for (int i = 0; i < kCandidates; ++i) {
        // 200 steps of 0.0314 radians make almost exactly one full turn, which spreads the
        // candidates evenly on a circle of radius 6. Even the last sensor, at x = 3.8 and height
        // 1, has the farthest centre about 9.85 units away, inside its trigger radius of 10.
        const float angle = 0.0314f * static_cast<float>(i);
        auto object = GameObject::Create("Candidate");
        object->transform()->SetPosition(Vector3(std::cos(angle) * 6.0f, 0.0f, std::sin(angle) * 6.0f));
        object->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 1.8f, 0.3f));
        candidates.push_back(object->AddComponent<BenchTarget>());
    }
    for (int s = 0; s < kSensors; ++s) {
        auto object = GameObject::Create("Sensor");
        object->SetActive(false);
        object->SetLayer(8);
        object->transform()->SetPosition(Vector3(0.2f * static_cast<float>(s), 1.0f, 0.0f));
        auto trigger = object->AddComponent<SphereCollider>();
        trigger->SetRadius(10.0f);
        trigger->SetIsTrigger(true);
        auto sensor = object->AddComponent<TargetSensor>();
        sensor->Eye = object->transform();
        sensor->SelfCollider = trigger;
        // The mask has every bit set except bit 8, the layer given to the sensor objects above, so
        // their own trigger spheres don't block the rays. Change the two numbers together.
        sensor->RayMask = ~(1 << 8);
        object->SetActive(true);
        // Each sensor aims at a different first candidate.
        for (int i = 0; i < kCandidates; ++i) {
            // The start shifts by 10 for each sensor and wraps round: sensor 19 begins at
            // candidate 190 and reaches candidate 0 at i = 10. Each sensor still receives all 200
            // exactly once.
            const auto& candidate = candidates[static_cast<std::size_t>((i + s * 10) % kCandidates)];
            // Calling the handler directly fixes the order of entry and doesn't wait for a physics
            // step to report the overlaps.
            sensor->OnTriggerEnter(*candidate->GetComponent<BoxCollider>());
        }
        sensor->SetEnabled(kSensorsEnabled);
    }
    // One untimed tick keeps first-frame work out of the measurement.
    engine.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
}

void SensorFrameTwentySensors(benchmark::State& state) {
    SensorFrame<true>(state);
}
void SensorFrameBaselineDisabled(benchmark::State& state) {
    SensorFrame<false>(state);
}

// Wall-clock time is needed for the coverage benchmarks, because the default CPU time covers only
// the calling thread and would miss work done on the job workers.
BENCHMARK(CoverageRefreshOnWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CoverageJobsCompletedAtOnce)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(CoverageRefreshSingleThread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(SensorFrameTwentySensors)->Unit(benchmark::kMicrosecond);
BENCHMARK(SensorFrameBaselineDisabled)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
