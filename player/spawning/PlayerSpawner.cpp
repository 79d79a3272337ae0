/*
 * Builds the player in dependency order: spawn point, player, camera rig, exchange system, then
 * the rig's visual components, which need the exchanger and in part the selection. Each object is
 * recorded in the level-start message as it becomes available. The pieces are created separately
 * and know each other only through the Init and setter calls made here, so a new component that
 * needs the camera or the exchanger has to be wired in the same sequence.
 */
#include "player/spawning/PlayerSpawner.h"

#include <vector>

#include "foundation/tags/TagSet.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "player/animation/CrosshairTint.h"
#include "player/animation/PlayerAnimatorHooks.h"
#include "player/camera/CameraLook.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "player/hover/HoverInteractor.h"
#include "player/movement/PlayerMover.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/ZapEffect.h"

namespace corvane {

using namespace corvane::platform;

void PlayerSpawner::Spawn(LevelStarted& message, Scene activatedScene) {
    // Searched before anything is instantiated, so the exception for a missing spawn point leaves
    // no half-built player behind.
    const Ref<Transform> spawnPoint = FindSpawnPoint(activatedScene);

    const Ref<PlayerMover> player = Instantiate(playerPrefab, spawnPoint->position(), spawnPoint->rotation());
    message.Player = player->gameObject();
    message.PlayerMover = player;

    // The rig starts at the new player's camera target but takes its rotation from the spawn
    // point, so the first view faces the way the level intends.
    const Ref<CameraLook> rig = Instantiate(cameraRigPrefab, player->cameraTarget->position(), spawnPoint->rotation());
    message.CameraLook = rig;
    rig->Init(player->cameraTarget);
    // From this call on the mover reads input and steps, so the rig has already been given its
    // target.
    player->Init(rig);
    player->GetComponent<Grabber>()->SetCameraLook(rig);
    player->GetComponent<HoverInteractor>()->SetCameraLook(rig);

    const Ref<GameObject> exchangeSystem = Instantiate(exchangeSystemPrefab);
    const Ref<Exchanger> exchanger = player->GetComponent<Exchanger>();
    // Done before the visual components below are initialised, so the exchanger they receive
    // already has its ray source, selection and rules.
    SetupExchange(exchangeSystem, exchanger, rig);
    const Ref<TrackedObjectSet> selection = exchangeSystem->GetComponent<TrackedObjectSet>();
    message.Selection = selection;
    message.RuleSet = exchangeSystem->GetComponent<ExchangeRuleSet>();

    rig->GetComponent<PlayerAnimatorHooks>()->Init(player->GetComponent<Grabber>(),
                                                   exchangeSystem->GetComponent<ExchangeManager>(), exchanger, false);
    rig->GetComponent<ZapEffect>()->Init(exchanger);
    rig->GetComponent<BodyStateVisual>()->Init(selection, exchanger);
    rig->GetComponent<CrosshairTint>()->Init(exchanger);
}

Ref<Transform> PlayerSpawner::FindSpawnPoint(Scene activatedScene) const {
    // The activated scene first: while a level replaces the loading scene, the loading scene is still loaded
    // and its spawn point must not place the level's player.
    if (activatedScene.IsValid()) {
        // The first match wins, in the order of the root objects and then of the tag sets under
        // each root; further spawn points are ignored.
        for (const Ref<GameObject>& root : activatedScene.GetRootGameObjects()) {
            for (const Ref<TagSet>& tags : root->GetComponentsInChildren<TagSet>()) {
                if (IsSpawnPoint(tags)) {
                    return tags->transform();
                }
            }
        }
    }
    // Reached when the scene is invalid or holds no spawn point; a scene passed in is therefore a
    // preference, not a requirement.
    for (const Ref<TagSet>& tags : Engine::Current().FindObjectsOfType<TagSet>()) {
        if (IsSpawnPoint(tags)) {
            return tags->transform();
        }
    }
    throw Exception(kNoSpawnPointError);
}

bool PlayerSpawner::IsSpawnPoint(const Ref<TagSet>& tags) const {
    return tags->HasTag(spawnTag);
}

void PlayerSpawner::SetupExchange(const Ref<GameObject>& exchangeSystem, const Ref<Exchanger>& exchanger,
                                  const Ref<CameraLook>& rig) const {
    const Ref<TrackedObjectSet> selection = exchangeSystem->GetComponent<TrackedObjectSet>();
    // The selection gathers its rules before the exchanger is given it, so the exchanger never
    // starts with a selection whose rules are still uncollected.
    selection->CollectRules();
    const Ref<ExchangeRuleSet> ruleSet = exchangeSystem->GetComponent<ExchangeRuleSet>();
    exchanger->Initialize(Ref<IRaySource>(rig), selection, ruleSet->rules,
                          exchangeSystem->GetComponent<ExchangeManager>());
}

}  // namespace corvane
