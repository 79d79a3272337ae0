/*
 * Drops timed explosives in cycles of waves while signals keep it switched on. RainLoop awaits one
 * Cycle after another, and each wave picks a prefab by weight and a spawn point for every
 * explosive, then starts its countdown. Awake must run first, because it settles the wave limits
 * and sums the weights that scale the random pick. The player's transform comes from the
 * level-started message and is used only for points near the player.
 */
#include "puzzle/explosives/ExplosiveRainSpawner.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Random.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kTwoPi = 6.2831855f;

}  // namespace

void ExplosiveRainSpawner::Awake() {
    // The minimum is settled first because the maximum is then raised to it: limits of -2 and -5
    // both become 0.
    MinPerWave = std::max(MinPerWave, 0);
    MaxPerWave = std::max(MaxPerWave, MinPerWave);
    runtime_->totalWeight = 0.0f;
    for (const WeightedPrefab& entry : Prefabs) {
        // The total is taken once, so weights changed after Awake do not alter the range of the
        // random pick.
        runtime_->totalWeight += entry.Weight;
    }
}

void ExplosiveRainSpawner::OnDisable() {
    runtime_->rain.EndLoop();
}

void ExplosiveRainSpawner::OnLevelStarted(const LevelStarted& message) {
    runtime_->player = message.Player->transform();
}

void ExplosiveRainSpawner::StartRain() {
    runtime_->rain.SwitchOn(*this, RainLoop());
}

void ExplosiveRainSpawner::StopRain() {
    runtime_->rain.SwitchOff();
}

void ExplosiveRainSpawner::Receive(bool value) {
    if (value) {
        StartRain();
    } else {
        StopRain();
    }
}

Coroutine ExplosiveRainSpawner::RainLoop() {
    while (runtime_->rain.IsOn()) {
        co_await Cycle();
        // With the defaults the pause lasts between 4 and 6 seconds.
        co_await WaitForSeconds(CycleInterval + Random::Range(-CycleIntervalSpread, CycleIntervalSpread));
    }
}

Coroutine ExplosiveRainSpawner::Cycle() {
    // The switch is checked between waves only, so a wave that has begun is placed in full.
    for (int wave = 0; wave < WavesPerCycle && runtime_->rain.IsOn(); ++wave) {
        // The integer range leaves out its upper end, hence the added one: limits of 1 and 3 give
        // 1, 2 or 3 explosives.
        const int count = Random::Range(MinPerWave, MaxPerWave + 1);
        for (int i = 0; i < count; ++i) {
            const Ref<TimedExplosive> prefab = ChoosePrefab(Random::value() * runtime_->totalWeight);
            if (!prefab) {
                // Only this explosive is dropped; the rest of the wave goes on.
                continue;
            }
            const Vector3 point = FindSpawnPoint();
            Instantiate(prefab, point, Quaternion::identity())->StartTimer(FuseSeconds);
        }
        co_await WaitForSeconds(WaveInterval + Random::Range(-WaveIntervalSpread, WaveIntervalSpread));
    }
}

Ref<TimedExplosive> ExplosiveRainSpawner::ChoosePrefab(float r) const {
    float sum = 0.0f;
    for (const WeightedPrefab& entry : Prefabs) {
        sum += entry.Weight;
        // With weights 1 and 3 the total is 4: r = 0.5 takes the first entry, while r = 2.5 passes
        // the first sum of 1 and takes the second at 4.
        if (sum >= r) {
            return entry.Prefab;
        }
    }
    Debug::LogError(kNoPrefabError, this);
    return nullptr;
}

Vector3 ExplosiveRainSpawner::FindSpawnPoint() const {
    if (Random::value() < NearPlayerChance) {
        if (const auto point = NearPlayerPoint()) {
            return *point;
        }
    }
    return AreaPoint();
}

std::optional<Vector3> ExplosiveRainSpawner::NearPlayerPoint() const {
    // Without a live player (no level start yet, or the player gone) the attempt fails like a miss.
    const Ref<Transform>& player = runtime_->player;
    if (!player) {
        return std::nullopt;
    }
    RaycastHit hit;
    const Ray ray(player->position() - Vector3(0.0f, kNearPlayerDrop, 0.0f), Vector3::up());
    // The cast tests the area collider alone, so other objects cannot block it. It covers heights
    // from 10 below the player to 90 above.
    if (!Area->Raycast(ray, hit, kCastDistance)) {
        return std::nullopt;
    }
    // The hit supplies x and z only; the height is that of the area's own transform.
    Vector3 point(hit.point.x, Area->transform()->position().y, hit.point.z);
    const float angle = kTwoPi * Random::value();
    point += Vector3(std::cos(angle), 0.0f, std::sin(angle)) * Random::Range(0.0f, NearPlayerRadius);
    return point + player->forward() * NearPlayerLead;
}

Vector3 ExplosiveRainSpawner::AreaPoint() const {
    const Vector3 centre = Area->transform()->position();
    const float angle = kTwoPi * Random::value();
    const Vector3 outward(std::cos(angle), 0.0f, std::sin(angle));
    RaycastHit hit;
    // The ray starts well outside and runs inwards to find the area's edge in the chosen
    // direction. An edge 8 units from the centre and a random value of 0.25 give a point 2 units
    // out.
    if (Area->Raycast(Ray(centre + outward * kCastDistance, (-outward).normalized()), hit, kCastDistance)) {
        return centre + (hit.point - centre) * Mathf::Clamp01(Random::value());
    }
    // When the ray misses the area, the spawner's own position serves instead.
    return transform()->position();
}

}  // namespace corvane
