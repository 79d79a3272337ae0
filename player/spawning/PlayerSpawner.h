#pragma once

#include "foundation/levels/LevelStarted.h"
#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

namespace corvane {

class CameraLook;
class Exchanger;
class PlayerMover;

// Creates the playable player at every level start: the player, its camera rig and its exchange system, wired
// to each other, and recorded in the level-start message before any listener hears of the level. Keeps no
// state between calls; earlier players stay with their scenes.
class PlayerSpawner : public platform::Behaviour {
public:
    static constexpr const char* kNoSpawnPointError = "No spawn point: no active object carries the spawn tag.";

    PlayerSpawner() = default;
    PlayerSpawner(const PlayerSpawner& other) = default;

    // Marks the spawn point: the first active object whose tag set holds it.
    platform::Ref<Tag> spawnTag;
    // The player: mover, exchanger, grabber, interactor and character on its root.
    platform::Ref<corvane::PlayerMover> playerPrefab;
    // The camera rig: camera look, animator hooks, crosshair, zap effect and body visual on its root.
    platform::Ref<corvane::CameraLook> cameraRigPrefab;
    // Exchange manager, selection set with its rule components, and exchange rule set.
    platform::Ref<platform::GameObject> exchangeSystemPrefab;

    // Spawns at the spawn point of `activatedScene` when it holds one, else at the first of all loaded scenes
    // (an invalid scene: all loaded scenes). Without any spawn point it raises the base exception and creates
    // nothing. The prefabs must carry every component named above.
    void Spawn(LevelStarted& message, platform::Scene activatedScene = platform::Scene());
    platform::Ref<platform::Transform> FindSpawnPoint(platform::Scene activatedScene = platform::Scene()) const;
    // Collects the selection rules and initialises the exchanger with the rig's aim ray and the system.
    void SetupExchange(const platform::Ref<platform::GameObject>& exchangeSystem,
                       const platform::Ref<Exchanger>& exchanger, const platform::Ref<corvane::CameraLook>& rig) const;

private:
    bool IsSpawnPoint(const platform::Ref<TagSet>& tags) const;
};

}  // namespace corvane
