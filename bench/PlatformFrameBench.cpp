// Frame cost of the engine's Update dispatch and coroutine resumption, each against a bare baseline measured
// in the same run: plain virtual calls over the same components, and bare C++20 coroutine handles (the
// coroutine benchmark also prints its ratio to them).
#include <benchmark/benchmark.h>

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <ctime>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using namespace corvane::platform;

class Counter : public Behaviour {
public:
    long long count = 0;
    void Update() override { ++count; }
};

void EngineUpdateDispatch(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<Counter>> counters;
    for (int i = 0; i < state.range(0); ++i) {
        counters.push_back(GameObject::Create("c")->AddComponent<Counter>());
    }
    engine.Tick(0.0f);
    for (auto _ : state) {
        engine.Tick(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same components, called through a plain loop of virtual calls: what dispatch costs on top of the calls.
void BaselineVirtualCalls(benchmark::State& state) {
    Engine engine;
    std::vector<Component*> counters;
    for (int i = 0; i < state.range(0); ++i) {
        counters.push_back(GameObject::Create("c")->AddComponent<Counter>().Get());
    }
    for (auto _ : state) {
        for (Component* counter : counters) {
            counter->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

class Waiter : public Behaviour {
public:
    long long resumes = 0;
    Coroutine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
    void Update() override {}
};

struct BareTask {
    struct promise_type {
        BareTask get_return_object() { return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareTask BareLoop(long long& resumes) {
    for (;;) {
        co_await std::suspend_always{};
        ++resumes;
    }
}

// Bare loops suspended at their first wait, each resumed once per pass.
class BareLoops {
public:
    explicit BareLoops(long long count) {
        for (long long i = 0; i < count; ++i) {
            auto task = BareLoop(resumes_);
            task.handle.resume();
            handles_.push_back(task.handle);
        }
    }
    ~BareLoops() {
        for (auto handle : handles_) {
            handle.destroy();
        }
    }
    BareLoops(const BareLoops&) = delete;
    BareLoops& operator=(const BareLoops&) = delete;

    void ResumeAll() {
        for (auto handle : handles_) {
            handle.resume();
        }
        benchmark::DoNotOptimize(resumes_);
    }

private:
    long long resumes_ = 0;
    std::vector<std::coroutine_handle<>> handles_;
};

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each frame is followed by one pass over as many bare handles, so both see the same machine load; `vsBare` is
// the engine's frame time over the bare pass.
void EngineCoroutineResume(benchmark::State& state) {
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) {
        host->StartCoroutine(host->Loop());
    }
    BareLoops bare(state.range(0));
    double engineTotal = 0.0;
    double bareTotal = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        engine.Tick(0.0f);
        const double frame = Seconds(start);
        state.SetIterationTime(frame);
        engineTotal += frame;
        start = std::chrono::steady_clock::now();
        bare.ResumeAll();
        bareTotal += Seconds(start);
    }
    state.counters["vsBare"] = engineTotal / bareTotal;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BaselineBareCoroutines(benchmark::State& state) {
    BareLoops bare(state.range(0));
    for (auto _ : state) {
        bare.ResumeAll();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// This thread's processor time: on a shared machine, time other processes take is not counted.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Destroying 100 objects, each with one running routine, while N other routines run on another object. Only the
// destroys are timed, on the thread's processor clock; a frame after each batch resumes the others and lets the
// scheduler drop what ended. That frame sweeps the caches at 100,000 routines, so one untimed destroy first
// brings the destroy path back.
void DestroyObjectsWithRoutines(benchmark::State& state) {
    constexpr int kVictims = 100;
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) {
        host->StartCoroutine(host->Loop());
    }
    engine.Tick(0.0f);
    std::vector<Ref<GameObject>> victims;
    for (auto _ : state) {
        victims.clear();
        for (int i = 0; i <= kVictims; ++i) {
            auto victim = GameObject::Create("victim")->AddComponent<Waiter>();
            victim->StartCoroutine(victim->Loop());
            victims.push_back(victim->gameObject());
        }
        Object::DestroyImmediate(victims.back());
        victims.pop_back();
        const double start = ThreadSeconds();
        for (const auto& victim : victims) {
            Object::DestroyImmediate(victim);
        }
        state.SetIterationTime(ThreadSeconds() - start);
        engine.Tick(0.0f);
    }
    state.SetItemsProcessed(state.iterations() * kVictims);
}

// Destroying every one of N root objects, one call each, in the order they were made; only the destroys are timed,
// on the thread's processor clock, so the per-object figure compares across sizes.
void DestroyRootObjects(benchmark::State& state) {
    Engine engine;
    std::vector<Ref<GameObject>> roots;
    roots.reserve(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        roots.clear();
        for (int i = 0; i < state.range(0); ++i) {
            roots.push_back(GameObject::Create("root"));
        }
        const double start = ThreadSeconds();
        for (const auto& root : roots) {
            Object::DestroyImmediate(root);
        }
        state.SetIterationTime(ThreadSeconds() - start);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(EngineUpdateDispatch)->Arg(1000)->Arg(10000);
BENCHMARK(BaselineVirtualCalls)->Arg(1000)->Arg(10000);
BENCHMARK(EngineCoroutineResume)->Arg(1000)->Arg(10000)->UseManualTime();
BENCHMARK(BaselineBareCoroutines)->Arg(1000)->Arg(10000);
BENCHMARK(DestroyObjectsWithRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(200);
BENCHMARK(DestroyRootObjects)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime();

BENCHMARK_MAIN();
