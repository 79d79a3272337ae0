// Cost of the exchange manager, each against the platform's bare coroutine cost measured in the same run:
// one manager update over 1,000 waiting requests and 100 running operations, and one exchange from request to
// completion against a plain engine coroutine that spans the same number of frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/IExchangeable.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

// Phases that wait a set number of frames each, as the base exchangeable does.
class BenchExchangeable : public Behaviour, public IExchangeable {
public:
    int phaseFrames = 1;
    Vector3 position;

    std::string Name() const override { return "bench"; }
    bool ReturnsAfterDelay() const override { return false; }
    bool CanBeTargeted() const override { return true; }
    bool IsBusy() const override { return false; }
    Vector3 ExchangePosition() const override { return position; }
    Vector3 ArrivalOffset() const override { return Vector3(); }
    Coroutine Prepare() override { co_await Wait(phaseFrames); }
    Coroutine MoveTo(Vector3 target) override {
        position = target;
        co_await Wait(phaseFrames);
    }
    Coroutine Finish(Vector3) override { co_await Wait(phaseFrames); }
    void CancelExchange() override {}
    void OnSelected(const RaycastHit&) override {}
    void OnDeselected(const RaycastHit&) override {}
    void OnSelectionCleared() override {}

private:
    static Coroutine Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
};

Ref<BenchExchangeable> MakeExchangeable(int phaseFrames) {
    auto object = GameObject::Create("bench")->AddComponent<BenchExchangeable>();
    object->phaseFrames = phaseFrames;
    return object;
}

// 100 operations that keep running, and 1,000 requests that each wait for one of their objects.
void ManagerUpdate(benchmark::State& state) {
    Engine engine;
    auto manager = GameObject::Create("manager")->AddComponent<ExchangeManager>();
    manager->logEnabled = false;
    std::vector<Ref<BenchExchangeable>> busy;
    for (int i = 0; i < 200; ++i) {
        busy.push_back(MakeExchangeable(1 << 30));
    }
    for (int i = 0; i < 100; ++i) {
        manager->Enqueue(std::make_shared<ExchangePair>(busy[2 * i], busy[2 * i + 1]));
    }
    manager->Update();
    std::vector<Ref<BenchExchangeable>> waiting;
    for (int i = 0; i < 1000; ++i) {
        waiting.push_back(MakeExchangeable(1));
        manager->Enqueue(std::make_shared<ExchangePair>(waiting.back(), busy[i % 200]));
    }
    if (manager->running().size() != 100 || manager->pending().size() != 1000) {
        state.SkipWithError("unexpected set-up");
        return;
    }
    for (auto _ : state) {
        manager->Update();
    }
    state.counters["pending"] = static_cast<double>(manager->pending().size());
    state.counters["running"] = static_cast<double>(manager->running().size());
}

// Frames an exchange takes from Enqueue to collection by the manager (filled by OneExchange).
int exchangeFrames = 0;

void OneExchange(benchmark::State& state) {
    Engine engine;
    auto manager = GameObject::Create("manager")->AddComponent<ExchangeManager>();
    manager->logEnabled = false;
    auto a = MakeExchangeable(1);
    auto b = MakeExchangeable(1);
    engine.Tick(1.0f / 64.0f);
    for (auto _ : state) {
        manager->Enqueue(std::make_shared<ExchangePair>(a, b));
        int frames = 0;
        do {
            engine.Tick(1.0f / 64.0f);
            ++frames;
        } while (!manager->running().empty() || !manager->pending().empty());
        exchangeFrames = frames;
    }
    state.counters["frames"] = exchangeFrames;
}

class Waiter : public Behaviour {
public:
    Coroutine Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
};

// The same number of frames, spent by one engine coroutine on an otherwise empty engine.
void BareCoroutineOverSameFrames(benchmark::State& state) {
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Waiter>();
    GameObject::Create("manager")->AddComponent<ExchangeManager>();
    engine.Tick(1.0f / 64.0f);
    const int frames = exchangeFrames > 0 ? exchangeFrames : 5;
    for (auto _ : state) {
        const CoroutineHandle handle = host->StartCoroutine(host->Frames(frames));
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0f / 64.0f);
        }
        benchmark::DoNotOptimize(handle.IsRunning());
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(ManagerUpdate);
BENCHMARK(OneExchange);
BENCHMARK(BareCoroutineOverSameFrames);

BENCHMARK_MAIN();
