#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/jobs/JobSystem.h"
#include "platform/jobs/NativeArray.h"

namespace {

using corvane::platform::Allocator;
using corvane::platform::JobSystem;
using corvane::platform::NativeArray;
using corvane::platform::ScheduleParallelFor;

constexpr int kLength = 1'000'000;
constexpr int kBatch = 4096;

// An embarrassingly parallel body: a few hundred dependent float operations per index.
float Work(int index) {
    float x = static_cast<float>(index) * 1e-6f;
    for (int i = 0; i < 128; ++i) {
        x = x * 0.999f + 0.5f / (1.0f + x * x);
    }
    return x;
}

double SerialSeconds(std::vector<float>& out) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLength; ++i) {
        out[static_cast<std::size_t>(i)] = Work(i);
    }
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SerialLoop(benchmark::State& state) {
    std::vector<float> out(kLength);
    for (auto _ : state) {
        for (int i = 0; i < kLength; ++i) {
            out[static_cast<std::size_t>(i)] = Work(i);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
}
BENCHMARK(BM_SerialLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same loop as a parallel-for on every core; `speedup` compares it with the serial loop measured in the
// same run.
void BM_ParallelFor(benchmark::State& state) {
    std::vector<float> serial(kLength);
    double serialBest = SerialSeconds(serial);
    for (int i = 0; i < 2; ++i) {
        serialBest = std::min(serialBest, SerialSeconds(serial));
    }
    NativeArray<float> out(kLength, Allocator::Persistent);
    double parallelTotal = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ScheduleParallelFor(kLength, kBatch, [out](int i) { out[i] = Work(i); }).Complete();
        parallelTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
    state.counters["threads"] = JobSystem::WorkerCount() + 1;
    state.counters["speedup"] = serialBest / (parallelTotal / static_cast<double>(state.iterations()));
    out.Dispose();
}
BENCHMARK(BM_ParallelFor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
