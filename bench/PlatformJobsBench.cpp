#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>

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

// The job's body, called per index as a worker calls it (a plain loop would let the compiler vectorise across
// indices, which a job body cannot count on).
std::function<void(int)> Body(const NativeArray<float>& out) {
    return [out](int i) { out[i] = Work(i); };
}

double SerialSeconds(const std::function<void(int)>& body) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kLength; ++i) {
        body(i);
    }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_SerialBody(benchmark::State& state) {
    NativeArray<float> out(kLength, Allocator::Persistent);
    const auto body = Body(out);
    for (auto _ : state) {
        SerialSeconds(body);
    }
    state.SetItemsProcessed(state.iterations() * kLength);
    out.Dispose();
}
BENCHMARK(BM_SerialBody)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same body as a parallel-for on every core; `speedup` compares it with the body run serially in the
// same run.
void BM_ParallelFor(benchmark::State& state) {
    NativeArray<float> out(kLength, Allocator::Persistent);
    const auto body = Body(out);
    double serialBest = SerialSeconds(body);
    for (int i = 0; i < 2; ++i) {
        serialBest = std::min(serialBest, SerialSeconds(body));
    }
    double parallelTotal = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ScheduleParallelFor(kLength, kBatch, body).Complete();
        parallelTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLength);
    state.counters["threads"] = JobSystem::WorkerCount() + 1;
    state.counters["speedup"] = serialBest / (parallelTotal / static_cast<double>(state.iterations()));
    out.Dispose();
}
BENCHMARK(BM_ParallelFor)->Unit(benchmark::kMillisecond)->UseRealTime();

double SerialSeconds(const std::function<void(int)>& body, int length) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < length; ++i) {
        body(i);
    }
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A short job (run on the thread that completes it) against the same body run serially, in the same run:
// `vsSerial` is what the job system costs on top of the work.
void BM_ShortParallelFor(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    NativeArray<float> out(length, Allocator::Persistent);
    const auto body = Body(out);
    double serialTotal = 0.0;
    double jobTotal = 0.0;
    for (auto _ : state) {
        serialTotal += SerialSeconds(body, length);
        const auto start = std::chrono::steady_clock::now();
        ScheduleParallelFor(length, 32, body).Complete();
        jobTotal += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * length);
    state.counters["vsSerial"] = jobTotal / serialTotal;
    out.Dispose();
}
BENCHMARK(BM_ShortParallelFor)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
