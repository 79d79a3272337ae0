/*
 * Builds in code the content a PlayerSpawner needs, so tests can run without asset files. The
 * constructor assembles the player, camera rig and exchange system prefabs and keeps them as
 * members together with the spawn tag and the aim layers. MakeSpawner and Configure hand the
 * prefabs and the tag to a spawner, and MakeSpawnPoint marks objects with that same tag, so
 * spawner and points match only when they come from the same instance of this struct.
 */
#pragma once

#include "foundation/tags/TagSet.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Animator.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "platform/ui/Image.h"
#include "player/aim/AimAssist.h"
#include "player/aim/LayerMaskAsset.h"
#include "player/animation/CrosshairTint.h"
#include "player/animation/PlayerAnimatorHooks.h"
#include "player/camera/CameraLook.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/NotBusyRule.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "player/hover/HoverInteractor.h"
#include "player/movement/PlayerMover.h"
#include "player/spawning/PlayerSpawner.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/FadingLightningBeam.h"
#include "presentation/effects/LightningPath.h"
#include "presentation/effects/ZapEffect.h"

namespace corvane::testing {

// The spawner's three prefabs as the content has them, and a spawner configured with them and a spawn tag.
struct SpawnerPrefabs {
    SpawnerPrefabs() {
        spawnTag = platform::ScriptableObject::CreateInstance<Tag>("Spawn Point");
        // A mask of -1 has each bit set, so no layer is left out. The grabber, the hover
        // interactor and the crosshair share this one asset, which is why it is made before the
        // prefabs.
        aimLayers = platform::ScriptableObject::CreateInstance<LayerMaskAsset>("Aim Layers", platform::LayerMask(-1));

        player = platform::GameObject::CreatePrefab("Player");
        player->AddComponent<platform::CharacterMovement>();
        auto mover = player->AddComponent<PlayerMover>();
        auto target = platform::GameObject::Create("Camera Target");
        // Passing false keeps the local values instead of the world position, and the next line
        // then sets the height relative to the player: a player at y 0 has its camera target at y
        // 0.6.
        target->transform()->SetParent(player->transform(), false);
        target->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
        mover->cameraTarget = target->transform();
        player->AddComponent<Exchanger>();
        player->AddComponent<Grabber>()->layerMask = aimLayers;
        player->AddComponent<HoverInteractor>()->layerMask = aimLayers;

        rig = platform::GameObject::CreatePrefab("Camera Rig");
        auto look = rig->AddComponent<CameraLook>();
        look->virtualCamera = rig->AddComponent<platform::CinemachineVirtualCamera>();
        look->aimAssist = rig->AddComponent<AimAssist>();
        auto zap = rig->AddComponent<ZapEffect>();
        // The beam starts from the rig's own transform, so no separate muzzle object is needed and
        // the rig prefab has no children.
        zap->BeamOrigin = rig->transform();
        zap->BeamPrefab = MakeBeamPrefab();
        zap->ImpactPrefab = platform::GameObject::CreatePrefab("Impact");
        // The name has to match the one given to SoundEvent on the next line.
        platform::SoundBank::RegisterEvent("Play_Zap", 1);
        zap->ZapSound = platform::SoundEvent("Play_Zap");
        auto body = rig->AddComponent<BodyStateVisual>();
        body->Renderer = rig->AddComponent<platform::MeshRenderer>();
        auto bodyShader = platform::Shader::Create("Body");
        body->Renderer->SetSharedMaterials(
            {platform::Material::Create(bodyShader), platform::Material::Create(bodyShader)});
        body->Anchor = rig->transform();
        // The right side of an assignment is evaluated first, so the Animator is added before the
        // hooks that refer to it.
        rig->AddComponent<PlayerAnimatorHooks>()->animator = rig->AddComponent<platform::Animator>();
        auto crosshair = rig->AddComponent<CrosshairTint>();
        // The camera look is the crosshair's ray source, so the tint follows the rig's aim.
        crosshair->raySource = platform::Ref<IRaySource>(look);
        crosshair->crosshairImage = rig->AddComponent<platform::Image>();
        crosshair->rayMask = aimLayers;

        exchangeSystem = platform::GameObject::CreatePrefab("Exchange System");
        exchangeSystem->AddComponent<ExchangeManager>();
        exchangeSystem->AddComponent<TrackedObjectSet>();
        exchangeSystem->AddComponent<NotBusyRule>();
        exchangeSystem->AddComponent<ExchangeRuleSet>();
    }

    // A spawner component on a new object of the active scene.
    platform::Ref<PlayerSpawner> MakeSpawner() const {
        return Configure(platform::GameObject::Create("Player Spawner")->AddComponent<PlayerSpawner>());
    }
    // Usable on its own for a spawner that was created elsewhere. Two prefabs are passed as their
    // PlayerMover and CameraLook components, and the exchange system as a whole object.
    platform::Ref<PlayerSpawner> Configure(const platform::Ref<PlayerSpawner>& spawner) const {
        spawner->spawnTag = spawnTag;
        spawner->playerPrefab = player->GetComponent<PlayerMover>();
        spawner->cameraRigPrefab = rig->GetComponent<CameraLook>();
        spawner->exchangeSystemPrefab = exchangeSystem;
        return spawner;
    }

    // A spawn point in the active scene.
    platform::Ref<platform::GameObject> MakeSpawnPoint(const std::string& name, const platform::Vector3& position,
                                                       float yaw = 0.0f) const {
        auto point = platform::GameObject::Create(name);
        // The yaw turns the point about the y axis: 90 makes its forward direction +x instead of
        // +z.
        point->transform()->SetPositionAndRotation(position, platform::Quaternion::Euler(0, yaw, 0));
        point->AddComponent<TagSet>()->Add(spawnTag);
        return point;
    }

    // Static because it uses no members, so the constructor can call it while the struct is still
    // being filled.
    static platform::Ref<platform::GameObject> MakeBeamPrefab() {
        auto beam = platform::GameObject::CreatePrefab("Beam");
        auto path = beam->AddComponent<LightningPath>();
        auto fading = beam->AddComponent<FadingLightningBeam>();
        fading->BeamLine = beam->AddComponent<platform::LineRenderer>();
        fading->BeamLine->SetSharedMaterial(platform::Material::Create(platform::Shader::Create("Beam")));
        // The path holds the fading beam in a list; this prefab gives it a single entry.
        path->Beams = {fading};
        return beam;
    }

    platform::Ref<Tag> spawnTag;
    platform::Ref<LayerMaskAsset> aimLayers;
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> rig;
    platform::Ref<platform::GameObject> exchangeSystem;
};

}  // namespace corvane::testing
