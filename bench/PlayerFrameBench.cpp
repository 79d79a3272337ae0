// The player's share of a level frame: one whole engine tick (one fixed step) of a level with 200 props resting
// on the ground, with the spawned player (mover, camera rig, exchange tool and its effects, exchange system)
// and, as the baseline of the same run, without it. The "player_share" counter of the second benchmark is
// (with - without) / with, from the mean tick times of the two.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "foundation/levels/LevelStarted.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/spawning/PlayerSpawner.h"
#include "tests/player/spawning/SpawnerPrefabs.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

constexpr int kProps = 200;
constexpr float kFrame = 0.02f;  // one fixed step per tick
constexpr int kSettleFrames = 200;

// The level: input services, a ground slab whose top is y = 0, and a 20 x 10 grid of crates on it.
void BuildLevel() {
    Debug::logger().SetFilterLogType(LogType::Warning);
    InputSystem::AddDevice<Keyboard>();
    InputSystem::AddDevice<Mouse>();
    auto services = GameObject::Create("Services");
    services->AddComponent<InputDeviceTracker>();
    services->AddComponent<InputService>();

    auto ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({80, 1, 80});
    for (int i = 0; i < kProps; ++i) {
        auto crate = GameObject::Create("Crate");
        crate->SetActive(false);
        crate->transform()->SetPosition(
            {-20.0f + 2.0f * static_cast<float>(i % 20), 0.5f, 4.0f + 2.0f * static_cast<float>(i / 20)});
        auto collider = crate->AddComponent<BoxCollider>();
        auto prop = crate->AddComponent<ExchangeableObject>();
        prop->body = crate->AddComponent<Rigidbody>();
        prop->bodyCollider = collider;
        prop->canBeTargeted = true;
        crate->SetActive(true);
    }
}

double withoutPlayerSeconds = 0.0;

double RunTicks(benchmark::State& state, Engine& engine) {
    for (int i = 0; i < kSettleFrames; ++i) {
        engine.Tick(kFrame);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
}

void LevelTickWithoutPlayer(benchmark::State& state) {
    Engine engine;
    Time::SetFixedDeltaTime(kFrame);
    BuildLevel();
    withoutPlayerSeconds = RunTicks(state, engine);
}

void LevelTickWithPlayer(benchmark::State& state) {
    Engine engine;
    Time::SetFixedDeltaTime(kFrame);
    BuildLevel();
    testing::SpawnerPrefabs prefabs;
    prefabs.MakeSpawnPoint("Spawn", {0, 1, 0});
    LevelStarted message;
    prefabs.MakeSpawner()->Spawn(message);
    if (!message.Player) {
        state.SkipWithError("no player was spawned");
        return;
    }
    const double withPlayer = RunTicks(state, engine);
    if (withoutPlayerSeconds > 0.0 && withPlayer > 0.0) {
        state.counters["player_share"] = (withPlayer - withoutPlayerSeconds) / withPlayer;
    }
}

}  // namespace

BENCHMARK(LevelTickWithoutPlayer);
BENCHMARK(LevelTickWithPlayer);

BENCHMARK_MAIN();
