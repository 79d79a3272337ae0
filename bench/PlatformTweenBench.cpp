// Per-frame cost of 10,000 running float tweens driven by the tweening kit, against a plain loop that writes the
// same eased values, and against an empty engine frame (what the frame costs without tweens). The ratio of the
// first to the second is the kit's overhead per eased write.
//
// And the whole life of K one-second tweens that start together and end in one frame, per tween, for K = 100,
// 1,000 and 10,000: the cost per tween stays flat when many tweens end at once.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace corvane::platform;

constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kDuration = 1.0e6f;  // long enough that no tween ends while measured

void KitFloatTweens(benchmark::State& state) {
    Engine engine;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* slot = &values[static_cast<std::size_t>(i)];
        Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f + static_cast<float>(i), kDuration);
    }
    engine.Tick(kFrame);  // every tween starts
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// The same eased writes by hand: per value, its clock, its eased fraction and the interpolated value.
void PlainEasedLoop(benchmark::State& state) {
    std::vector<float> values(kTweens, 0.0f);
    std::vector<float> starts(kTweens, 0.0f);
    std::vector<float> ends(kTweens);
    std::vector<double> elapsed(kTweens, 0.0);
    for (int i = 0; i < kTweens; ++i) {
        ends[static_cast<std::size_t>(i)] = 1.0f + static_cast<float>(i);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            elapsed[i] += kFrame;
            const float eased = EvaluateEase(Ease::OutQuad, static_cast<float>(elapsed[i] / kDuration));
            values[i] = starts[i] + (ends[i] - starts[i]) * eased;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kTweens);
}

// K tweens made, started, stepped and ended in the same frames: three frames of 1/3 s (the engine's longest).
void StartAndFinishTweens(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Engine engine;
    std::vector<float> values(count, 0.0f);
    constexpr float kLongestFrame = 1.0f / 3.0f;
    for (auto _ : state) {
        for (float& value : values) {
            float* slot = &value;
            Tweens::To([slot] { return *slot; }, [slot](float v) { *slot = v; }, 1.0f, 1.0f);
        }
        for (int frame = 0; frame < 3; ++frame) {
            engine.Tick(kLongestFrame);
        }
    }
    benchmark::DoNotOptimize(values.data());
    state.counters["per_tween"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void EmptyEngineFrame(benchmark::State& state) {
    Engine engine;
    engine.Tick(kFrame);
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
}

}  // namespace

BENCHMARK(KitFloatTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainEasedLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyEngineFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartAndFinishTweens)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
