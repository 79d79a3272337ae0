#pragma once

#include "foundation/levels/LevelApi.h"
#include "foundation/tags/Tag.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace corvane::demo {

// The layer of the selection zones' volumes, which the exchange tool's ray passes through.
inline constexpr int kZoneLayer = 9;

// The tags the demo's content shares: the spawn point's and the player's.
platform::Ref<Tag> SpawnTag();
platform::Ref<Tag> PlayerTag();
// The tag of the fade volumes the player's view takes its tint from.
platform::Ref<Tag> FadeVolumeTag();

// Registers the sounds the demo posts and names the hover layer. Call once while building the content.
void AddPlayerContent();

// Gives the level API a player spawner with the demo's player, camera rig and exchange system, built here
// as prefabs on first use. Meant for the persistent scene.
void CreatePlayerSpawner(const platform::Ref<LevelApi>& levelApi);

// Creates, in the scene being built, the tagged spawn point at the position, facing +z.
platform::Ref<platform::GameObject> CreateSpawnPoint(const platform::Vector3& position);

}  // namespace corvane::demo
