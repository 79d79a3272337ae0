#pragma once

#include <optional>
#include <vector>

#include "foundation/core/SwitchedLoop.h"
#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "puzzle/explosives/TimedExplosive.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Lets timed explosives rain down while it is switched on: in cycles of waves it places a random number of
// them at random points of an area collider, now and then right in front of the player, chooses each one's
// prefab by weight and starts its countdown. One loop runs at a time; switching off ends it before its next
// wave or cycle.
class ExplosiveRainSpawner : public platform::Behaviour, public ILevelStartListener, public ISignalReceiver {
public:
    static constexpr const char* kNoPrefabError = "[ExplosiveRainSpawner] No prefab could be chosen.";
    static constexpr float kNearPlayerDrop = 10.0f;  // the near-player ray starts this far below the player
    static constexpr float kCastDistance = 100.0f;

    struct WeightedPrefab {
        platform::Ref<TimedExplosive> Prefab;
        float Weight = 0.0f;
    };

    std::vector<WeightedPrefab> Prefabs;
    platform::Ref<platform::Collider> Area;  // required
    float FuseSeconds = 2.0f;
    int MinPerWave = 1;
    int MaxPerWave = 3;  // inclusive
    int WavesPerCycle = 10;
    float WaveInterval = 1.0f;
    float WaveIntervalSpread = 0.5f;
    float CycleInterval = 5.0f;
    float CycleIntervalSpread = 1.0f;
    float NearPlayerChance = 0.1f;
    float NearPlayerRadius = 1.0f;
    float NearPlayerLead = 3.0f;

    void OnLevelStarted(const LevelStarted& message) override;
    void StartRain();
    void StopRain();
    void Receive(bool value) override;

    // The prefab whose running weight first reaches r; none (with an error logged) when no entry does.
    platform::Ref<TimedExplosive> ChoosePrefab(float r) const;
    // Near the player when the chance says so and the player stands over the area; else in the area.
    platform::Vector3 FindSpawnPoint() const;

    float TotalWeight() const { return runtime_->totalWeight; }
    bool Running() const { return runtime_->rain.IsOn(); }
    // Whether a rain loop is running now.
    bool HasLoop() const { return runtime_->rain.HasLoop(); }
    const platform::Ref<platform::Transform>& Player() const { return runtime_->player; }

    void Awake() override;
    void OnDisable() override;

private:
    struct Runtime {
        float totalWeight = 0.0f;
        SwitchedLoop rain;
        platform::Ref<platform::Transform> player;
    };

    platform::Coroutine RainLoop();
    platform::Coroutine Cycle();
    std::optional<platform::Vector3> NearPlayerPoint() const;
    platform::Vector3 AreaPoint() const;

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
