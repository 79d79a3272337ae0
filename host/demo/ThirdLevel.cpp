/*
 * Builds the chapter's last level: a room guarded by a sentry, a script with a warning and a
 * checkpoint, a death menu, and an exit to the start scene. The positions at the top tie the parts
 * together, since the checkpoint's restart point has to lie outside the sentry's range. The script
 * and the sentry are filled in while inactive and activated once their references are set.
 */
#include "foundation/scenes/AddressableSceneAsset.h"
#include "frontend/menu/MenuStack.h"
#include "host/demo/ChapterLevels.h"
#include "host/demo/DemoNarration.h"
#include "host/demo/LevelKit.h"
#include "host/demo/StartupScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/EventSystem.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "puzzle/sensors/TargetReactor.h"
#include "puzzle/sensors/TargetSensor.h"
#include "puzzle/steps/VoiceLineStep.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// The sentry stands right of the middle; the wall side on the left lies beyond its range.
constexpr Vector3 kSentryPosition{2.0f, 1.6f, 8.0f};
// The wall side's x of -4.2 is 6.2 away from the sentry's x of 2, so a walk straight along that
// wall stays out of range at each z, with 1.2 to spare. A larger range or a sentry further left
// uses up that margin.
constexpr float kSentryRange = 5.0f;
constexpr Vector3 kWallSide{-4.2f, 1.0f, 0.0f};

// The level's script: the narrator's warning about the sentry, then the checkpoint, which a restart resumes at
// the wall side.
void MakeScript() {
    auto script = GameObject::Create("Level Script");
    script->SetActive(false);
    script->AddComponent<CheckpointSpawn>();
    // This object only marks a position. It stands outside the script's hierarchy, so it is not
    // one of the script's nodes.
    auto wallSide = GameObject::Create("Wall Side");
    wallSide->transform()->SetPosition(kWallSide);
    auto warning = MakeChild("Sentry Warning", script, {})->AddComponent<VoiceLineStep>();
    warning->VoiceLine = SoundEvent(kSentryWarningLine);
    warning->PreDelay = 0.2f;
    warning->SetId({0x3a, 0x90, 0x4c, 0x1e, 0x77, 0x2b, 0x4f, 0x05, 0x8d, 0x61, 0xe2, 0x3f, 0xa9, 0x50, 0x0b, 0xc7});
    auto checkpoint = MakeChild("Sentry Checkpoint", script, {})->AddComponent<Checkpoint>();
    checkpoint->configuration.IsCheckpoint = true;
    // The flag and the transform below belong together: the flag asks for the override, and the
    // transform says where the player is put.
    checkpoint->configuration.UsePlayerSpawnOverride = true;
    checkpoint->configuration.PlayerSpawnOverride = wallSide->transform();
    checkpoint->Delay = 0.2f;
    checkpoint->SetId({0x5b, 0x11, 0x8e, 0x42, 0x07, 0xd3, 0x4a, 0x9c, 0xb1, 0x2f, 0x63, 0x70, 0x15, 0xe8, 0xc4, 0x9d});
    script->SetActive(true);
}

// The sentry: a sensor that drains the health of the player it sees, with its reactor's head, beam and lights.
void MakeSentry() {
    auto sentry = GameObject::Create("Sentry");
    sentry->SetActive(false);
    sentry->transform()->SetPosition(kSentryPosition);
    auto range = sentry->AddComponent<SphereCollider>();
    range->SetRadius(kSentryRange);
    // As a trigger the sphere reports what enters it without blocking the player's way.
    range->SetIsTrigger(true);
    auto sensor = sentry->AddComponent<TargetSensor>();
    sensor->Eye = sentry->transform();
    // The ray mask takes in all layers, the sentry's own among them, so the sensor is also told
    // which collider is its own.
    sensor->SelfCollider = range;
    sensor->RayMask = LayerMask(-1);

    auto reactor = sentry->AddComponent<TargetReactor>();
    reactor->Sensor = sensor;
    reactor->Head = MakeChild("Head", sentry, {})->transform();
    // The beam is a child of the head and follows its turns. The impact hangs on the sentry
    // itself, so turning the head does not carry it along.
    reactor->Beam = MakeChild("Beam", reactor->Head->gameObject(), {})->transform();
    reactor->Impact = MakeChild("Impact", sentry, {})->transform();
    auto renderer = reactor->Head->gameObject()->AddComponent<MeshRenderer>();
    // The property is declared through the reactor's constant, so the material has the name the
    // reactor uses.
    renderer->SetSharedMaterial(Material::Create(
        Shader::Create("Sentry", {{TargetReactor::kDistanceProperty, ShaderPropertyType::Float, {}}})));
    reactor->SharedRenderers = {renderer};
    reactor->Animator = sentry->AddComponent<Animator>();
    reactor->TrackingStartSound = SoundEvent("Play_Sentry_Track");
    reactor->TrackingStopSound = SoundEvent("Play_Sentry_Lost");
    reactor->ActivateSound = SoundEvent("Play_Sentry_Track");
    reactor->DeactivateSound = SoundEvent("Play_Sentry_Lost");
    reactor->TrackingStartExtraSound = SoundEvent("Play_Sentry_Track");
    sentry->SetActive(true);
}

}  // namespace

void BuildThirdLevel(Scene) {
    MakeRoom("Level 3 Room");
    MakeScript();
    MakeSentry();
    // The death menu needs an event system and a menu stack, and this level creates its own before
    // building it.
    GameObject::Create("Event System")->AddComponent<EventSystem>();
    GameObject::Create("Menu Stack")->AddComponent<MenuStack>();
    MakeDeathMenu();

    // The exit leads back to the main menu: the chapter ends here.
    auto menu = ScriptableObject::CreateInstance<AddressableSceneAsset>("Main Menu");
    // The asset holds the key under which the start scene is registered, so leaving the level
    // leads to that scene.
    menu->scene = kStartScene;
    auto exit = MakeExit({0.0f, 1.0f, 14.0f}, {10.0f, 3.0f, 1.0f});
    exit->carryAchievement = MakeAchievement("ACH_CARRIED_OUT");
    exit->exitAchievement = MakeAchievement("ACH_CHAPTER_1");
    exit->nextScene = menu;
    // Activated last, once the next scene and both achievements are in place.
    exit->gameObject()->SetActive(true);
}

}  // namespace corvane::demo
