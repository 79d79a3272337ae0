/*
 * Builds the player, the camera rig and the exchange system as prefabs in code and hands them to a
 * spawner. One holder per engine keeps the tags, the aim mask and the prefabs, so the level
 * builders that ask for a tag get the same asset the prefabs and the spawner use. AddPlayerContent
 * registers the sounds and the hover layer's name. CreatePlayerSpawner makes the prefabs when they
 * are first needed, then wires the spawner into the level API.
 */
#include "host/demo/DemoPlayer.h"

#include "foundation/tags/TagSet.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody.h"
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
#include "player/exchange/ExchangeableCharacter.h"
#include "player/exchange/NotBusyRule.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "player/health/DamageZone.h"
#include "player/health/PlayerHealth.h"
#include "player/hover/HoverInteractor.h"
#include "player/movement/CharacterCollisionRules.h"
#include "player/movement/PlayerMover.h"
#include "player/spawning/PlayerSpawner.h"
#include "presentation/effects/BodyStateVisual.h"
#include "presentation/effects/FadeVolumeReceiver.h"
#include "presentation/effects/FadingLightningBeam.h"
#include "presentation/effects/LightningPath.h"
#include "presentation/effects/ZapEffect.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// The layer a hovered prop moves to.
constexpr int kHoverLayer = 8;

// The tags and the mask are created with the struct, so the tag functions work before any prefab
// exists. The three prefabs stay empty until CreatePlayerSpawner fills them.
struct PlayerPrefabs {
    Ref<Tag> spawnTag = ScriptableObject::CreateInstance<Tag>("Spawn Point");
    Ref<Tag> playerTag = ScriptableObject::CreateInstance<Tag>("Player");
    Ref<Tag> fadeVolumeTag = ScriptableObject::CreateInstance<Tag>("Fade Volume");
    // -1 has all 32 bits set, so this mask covers every layer.
    Ref<LayerMaskAsset> aimLayers = ScriptableObject::CreateInstance<LayerMaskAsset>("Aim Layers", LayerMask(-1));
    Ref<GameObject> player;
    Ref<GameObject> rig;
    Ref<GameObject> exchangeSystem;
};

// Assets belong to the engine that made them: a new engine (a new game) gets new ones.
PlayerPrefabs& Prefabs() {
    static StaticHolder<PlayerPrefabs> prefabs;
    return prefabs.Get();
}

// The parent is set before the position, which makes localPosition an offset from the parent.
Ref<GameObject> MakeChild(const std::string& name, const Ref<GameObject>& parent, const Vector3& localPosition) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition(localPosition);
    return child;
}

// The player: a capsule on the character kit with its mover, collision rules, exchange tool, grabber, use
// interactor and the exchangeable that lets it trade places itself; its health, the target sensors aim at,
// and the receiver that tints the view inside fade volumes.
Ref<GameObject> MakePlayerPrefab(const PlayerPrefabs& prefabs) {
    auto player = GameObject::CreatePrefab("Player");
    player->AddComponent<TagSet>()->Add(prefabs.playerTag);
    auto body = player->AddComponent<Rigidbody>();
    // A kinematic body ignores forces and gravity, which leaves the player's motion to the
    // movement components.
    body->SetIsKinematic(true);
    auto capsule = player->AddComponent<CapsuleCollider>();
    auto movement = player->AddComponent<CharacterMovement>();
    auto mover = player->AddComponent<PlayerMover>();
    // This point, 0.6 above the player's origin, has three uses: the camera target here, the
    // grabber's hold origin and the damage zone's aim point below. Moving it shifts all three.
    mover->cameraTarget = MakeChild("Camera Target", player, {0.0f, 0.6f, 0.0f})->transform();
    auto rules = player->AddComponent<CharacterCollisionRules>();
    rules->characterMovement = movement;
    rules->playerMover = mover;
    auto character = player->AddComponent<ExchangeableCharacter>();
    character->body = body;
    character->bodyCollider = capsule;
    character->colliders = {capsule};
    character->playerMover = mover;
    // Goes from value 0 at time 0 to value 1 at time 1, slow at both ends, and passes 0.5 at time
    // 0.5.
    character->moveCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    character->canBeTargeted = true;
    auto exchanger = player->AddComponent<Exchanger>();
    // The exchanger takes the interface, so the concrete component is wrapped again as an
    // IExchangeable.
    exchanger->ownExchangeable = Ref<IExchangeable>(character.Get());
    // The tool's ray passes through the selection zones' volumes to the objects inside.
    exchanger->layerMask = ~(1 << kZoneLayer);
    auto grabber = player->AddComponent<Grabber>();
    grabber->characterMovement = movement;
    grabber->holdOrigin = mover->cameraTarget;
    // The grabber, the hover interactor and the rig's crosshair share this one mask asset, so a
    // change to it reaches all three. The exchanger's mask is separate, because it has to leave
    // out the zone layer.
    grabber->layerMask = prefabs.aimLayers;
    player->AddComponent<HoverInteractor>()->layerMask = prefabs.aimLayers;
    auto health = player->AddComponent<PlayerHealth>();
    health->killSound = SoundEvent("Play_Kill");
    health->depletedSound = SoundEvent("Play_Health_Depleted");
    player->AddComponent<DamageZone>()->aimPoint = mover->cameraTarget;
    auto fade = player->AddComponent<FadeVolumeReceiver>();
    // The same asset that FadeVolumeTag() returns, so a volume tagged through that function
    // carries the tag looked for here.
    fade->VolumeTag = prefabs.fadeVolumeTag;
    fade->Overlay = player->AddComponent<Image>();
    return player;
}

// Path, fading beam and line renderer sit on one object, so the zap effect can take them as a
// single prefab. The path lists the beam, and the beam holds the line it draws with.
Ref<GameObject> MakeBeamPrefab() {
    auto beam = GameObject::CreatePrefab("Beam");
    auto path = beam->AddComponent<LightningPath>();
    auto fading = beam->AddComponent<FadingLightningBeam>();
    fading->BeamLine = beam->AddComponent<LineRenderer>();
    fading->BeamLine->SetSharedMaterial(Material::Create(Shader::Create("Beam")));
    path->Beams = {fading};
    return beam;
}

// The camera rig: the look with its aim assist and virtual camera, the arms' animator hooks, the zap of the
// exchange tool, the body visual and the crosshair.
Ref<GameObject> MakeRigPrefab(const PlayerPrefabs& prefabs) {
    auto rig = GameObject::CreatePrefab("Camera Rig");
    auto look = rig->AddComponent<CameraLook>();
    look->virtualCamera = rig->AddComponent<CinemachineVirtualCamera>();
    look->aimAssist = rig->AddComponent<AimAssist>();
    rig->AddComponent<PlayerAnimatorHooks>()->animator = rig->AddComponent<Animator>();
    auto zap = rig->AddComponent<ZapEffect>();
    zap->BeamOrigin = rig->transform();
    zap->BeamPrefab = MakeBeamPrefab();
    zap->ImpactPrefab = GameObject::CreatePrefab("Impact");
    zap->ZapSound = SoundEvent("Play_Zap");
    zap->ImpactSound = SoundEvent("Play_Zap_Impact");
    auto body = rig->AddComponent<BodyStateVisual>();
    body->Renderer = rig->AddComponent<MeshRenderer>();
    auto bodyShader = Shader::Create("Body");
    // Two materials made from one shader, not one material used twice, so a property set on one
    // slot leaves the other unchanged.
    body->Renderer->SetSharedMaterials({Material::Create(bodyShader), Material::Create(bodyShader)});
    body->Anchor = rig->transform();
    auto crosshair = rig->AddComponent<CrosshairTint>();
    // The crosshair gets its ray from the camera look through the IRaySource interface, so both
    // work from the same aim.
    crosshair->raySource = Ref<IRaySource>(look);
    crosshair->crosshairImage = rig->AddComponent<Image>();
    crosshair->rayMask = prefabs.aimLayers;
    return rig;
}

// The manager, the tracked objects and the rules share one object, which the spawner receives
// whole.
Ref<GameObject> MakeExchangeSystemPrefab() {
    auto system = GameObject::CreatePrefab("Exchange System");
    system->AddComponent<ExchangeManager>();
    system->AddComponent<TrackedObjectSet>();
    system->AddComponent<NotBusyRule>();
    system->AddComponent<ExchangeRuleSet>();
    return system;
}

}  // namespace

Ref<Tag> SpawnTag() {
    return Prefabs().spawnTag;
}

Ref<Tag> PlayerTag() {
    return Prefabs().playerTag;
}

Ref<Tag> FadeVolumeTag() {
    return Prefabs().fadeVolumeTag;
}

void AddPlayerContent() {
    // These short sounds all get the same length, 400. The names must match those in the
    // SoundEvent objects, here and in the level code, letter for letter.
    for (const char* name : {"Play_Zap",          "Play_Zap_Impact",   "Play_Exchange_Prepare", "Play_Exchange_Finish",
                             "Play_Prop_Impact",  "Play_Loading_Door", "Play_Level_Exit",       "Stop_Ambience",
                             "Play_Kill",         "Play_Button",       "Play_Door_Open",        "Play_Door_Close",
                             "Play_Charge_Start", "Play_Charge_Tick",  "Play_Charge_Fuse",      "Play_Shatter",
                             "Play_Sentry_Track", "Play_Sentry_Lost",  "Play_Death_Menu",       "Play_Health_Depleted",
                             "Play_Zone_Trigger"}) {
        SoundBank::RegisterEvent(name, 400);
    }
    // Ambience and music have no length of their own, so they count as playing until something
    // stops them.
    SoundBank::RegisterEvent("Play_Ambience", SoundBank::kEndless);
    SoundBank::RegisterEvent("Play_Music", SoundBank::kEndless);
    // Lets the layer be looked up by name as well as by its index, 8.
    LayerMask::SetLayerName(kHoverLayer, "Hovered");
}

void CreatePlayerSpawner(const Ref<LevelApi>& levelApi) {
    PlayerPrefabs& prefabs = Prefabs();
    // The player prefab stands for all three, since they are made together. A later call on the
    // same engine reuses them and adds only a new spawner. The make functions read just the tags
    // and the mask from the struct, so it does not matter that the prefabs are still partly empty
    // while they run.
    if (!prefabs.player) {
        prefabs.player = MakePlayerPrefab(prefabs);
        prefabs.rig = MakeRigPrefab(prefabs);
        prefabs.exchangeSystem = MakeExchangeSystemPrefab();
    }
    auto spawner = levelApi->gameObject()->AddComponent<PlayerSpawner>();
    spawner->spawnTag = prefabs.spawnTag;
    // The player and the rig are passed by component, so MakePlayerPrefab has to keep PlayerMover,
    // and MakeRigPrefab CameraLook, on the prefab's root object.
    spawner->playerPrefab = prefabs.player->GetComponent<PlayerMover>();
    spawner->cameraRigPrefab = prefabs.rig->GetComponent<CameraLook>();
    spawner->exchangeSystemPrefab = prefabs.exchangeSystem;
    // Set last, so the level API receives a spawner that already has its tag and prefabs.
    levelApi->playerSpawner = spawner;
}

Ref<GameObject> CreateSpawnPoint(const Vector3& position) {
    auto point = GameObject::Create("Spawn Point");
    point->transform()->SetPositionAndRotation(position, Quaternion::identity());
    // The tag marks the spawn point, not the object's name: the spawner's spawnTag is this same
    // asset.
    point->AddComponent<TagSet>()->Add(SpawnTag());
    return point;
}

}  // namespace corvane::demo
