// Instantiate copies a component with its copy constructor: every configuration field must arrive in the copy,
// and none of the original's run-time state.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/character/CharacterMovement.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "player/aim/LayerMaskAsset.h"
#include "player/bodies/LockFloatEffect.h"
#include "player/bodies/LockableBody.h"
#include "player/camera/CameraLook.h"
#include "player/carry/CarryTween.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangeableCharacter.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchange/TrackedObjectTimers.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"
#include "player/grab/Grabber.h"
#include "player/hover/HoverHighlight.h"
#include "player/hover/HoverInteractor.h"
#include "player/hover/HoverRaycaster.h"
#include "player/movement/CharacterCollisionRules.h"
#include "player/movement/PlayerMover.h"
#include "tests/support/CopyFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ComponentCopyTest : public CopyFixture {
public:
    // Objects outside the prefab, so the copy's references point at the same ones.
    Ref<GameObject> scene = MakeObject("Scene");
    Ref<Rigidbody> body = scene->AddComponent<Rigidbody>();
    Ref<BoxCollider> collider = scene->AddComponent<BoxCollider>();
    Ref<MeshRenderer> renderer = scene->AddComponent<MeshRenderer>();
    Ref<CharacterMovement> character = scene->AddComponent<CharacterMovement>();
    Ref<ExchangeEffectSettings> effects = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Effects");
    Ref<ExchangeEffectSettings> flash = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Flash");
    Ref<LayerMaskAsset> mask = ScriptableObject::CreateInstance<LayerMaskAsset>("Mask");
    Ref<CameraLook> look = MakeComponent<CameraLook>("Rig");
    Ref<PlayerMover> mover = MakeComponent<PlayerMover>("Player");
    Ref<TrackedObjectSet> selection = MakeComponent<TrackedObjectSet>("Selection");
    Ref<ExchangeManager> manager = MakeComponent<ExchangeManager>("Manager");
};

struct CopyCase {
    std::string name;
    std::function<void(ComponentCopyTest&)> run;
};

TEST_F(ComponentCopyTest, EveryConfigurationFieldArrivesAndNoRunTimeStateDoes) {
    // Each case configures every field of a prefab away from its default, sets what run-time state it can
    // reach, copies, and compares.
    const std::vector<CopyCase> cases = {
        {"ExchangeableObject",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<ExchangeableObject>();
             prefab->effectSettings = f.effects;
             prefab->renderers = {f.renderer};
             prefab->finishSound = SoundEvent("Finish");
             prefab->prepareSound = SoundEvent("Prepare");
             prefab->returnsAfterDelay = true;
             prefab->canBeTargeted = true;
             prefab->keepExchangeMotion = true;
             prefab->body = f.body;
             prefab->bodyCollider = f.collider;
             prefab->flashSettings = f.flash;
             prefab->exchangeMotion.drag = 3.0f;
             prefab->exchangeMotion.velocity = Vector3(1.0f, 2.0f, 3.0f);
             prefab->effectMesh = Mesh::Create("Ghost");
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->effectSettings == f.effects);
             ASSERT_EQ(copy->renderers.size(), 1u);
             EXPECT_TRUE(copy->renderers[0] == f.renderer);
             EXPECT_EQ(copy->finishSound.Name(), "Finish");
             EXPECT_EQ(copy->prepareSound.Name(), "Prepare");
             EXPECT_TRUE(copy->returnsAfterDelay);
             EXPECT_TRUE(copy->canBeTargeted);
             EXPECT_TRUE(copy->keepExchangeMotion);
             EXPECT_TRUE(copy->body == f.body);
             EXPECT_TRUE(copy->bodyCollider == f.collider);
             EXPECT_TRUE(copy->flashSettings == f.flash);
             EXPECT_EQ(copy->exchangeMotion.drag, 3.0f);
             EXPECT_EQ(copy->exchangeMotion.velocity, Vector3(1.0f, 2.0f, 3.0f));
             EXPECT_TRUE(copy->effectMesh == prefab->effectMesh);
             EXPECT_FALSE(copy->IsBusy());
         }},
        {"ExchangeableCharacter",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<ExchangeableCharacter>();
             prefab->body = f.body;
             prefab->playerMover = f.mover;
             prefab->colliders = {f.collider};
             prefab->moveSpeed = 4.0f;
             prefab->moveCurve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 3.0f);
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->body == f.body) << "the base's configuration too";
             EXPECT_TRUE(copy->playerMover == f.mover);
             ASSERT_EQ(copy->colliders.size(), 1u);
             EXPECT_TRUE(copy->colliders[0] == f.collider);
             EXPECT_EQ(copy->moveSpeed, 4.0f);
             EXPECT_EQ(copy->moveCurve.keys().size(), 2u);
             EXPECT_FALSE(copy->moveRoutine);
         }},
        {"LockableBody",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<LockableBody>();
             prefab->physicsBody = f.body;
             prefab->chargeSeconds = 2.0f;
             prefab->lockSeconds = 7.0f;
             prefab->lockedMaterial = ScriptableObject::CreateInstance<PhysicMaterial>("Locked");
             prefab->impactEvent = SoundEvent("Impact");
             prefab->impactRtpc = SoundRtpc("Speed");
             prefab->impactScale = 40.0f;
             prefab->layerTarget = f.scene;
             prefab->defaultLayerName = "Props";
             prefab->hoverLayerName = "Lit";
             prefab->StartCharging();
             prefab->SetLock(Ref<Component>(f.body), LockState::Permanent());
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->physicsBody == f.body);
             EXPECT_EQ(copy->chargeSeconds, 2.0f);
             EXPECT_EQ(copy->lockSeconds, 7.0f);
             EXPECT_TRUE(copy->lockedMaterial == prefab->lockedMaterial);
             EXPECT_EQ(copy->impactEvent.Name(), "Impact");
             EXPECT_EQ(copy->impactRtpc.Name(), "Speed");
             EXPECT_EQ(copy->impactScale, 40.0f);
             EXPECT_TRUE(copy->layerTarget == f.scene);
             EXPECT_EQ(copy->defaultLayerName, "Props");
             EXPECT_EQ(copy->hoverLayerName, "Lit");
             EXPECT_FALSE(copy->charging());
             EXPECT_EQ(copy->LockCount(), 0u);
         }},
        {"Exchanger",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<Exchanger>();
             auto own = f.scene->AddComponent<ExchangeableObject>();
             prefab->ownExchangeable = Ref<IExchangeable>(own.Get());
             prefab->layerMask = 5;
             prefab->achievement = ScriptableObject::CreateInstance<Achievement>("Exchange");
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->ownExchangeable.Value() == own.Get());
             EXPECT_EQ(copy->layerMask, 5);
             EXPECT_TRUE(copy->achievement == prefab->achievement);
             EXPECT_FALSE(copy->isInitialized());
         }},
        {"Grabber",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<Grabber>();
             prefab->characterMovement = f.character;
             prefab->holdOrigin = f.scene->transform();
             prefab->layerMask = f.mask;
             prefab->maxDistance = 9.0f;
             prefab->holdDistance = 8.0f;
             prefab->smoothTime = 0.5f;
             prefab->minCarryPitch = -10.0f;
             prefab->maxCarryPitch = 10.0f;
             prefab->dropDistance = 4.0f;
             prefab->dropDelay = 2.0f;
             prefab->SetCameraLook(f.look);
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->characterMovement == f.character);
             EXPECT_TRUE(copy->holdOrigin == f.scene->transform());
             EXPECT_TRUE(copy->layerMask == f.mask);
             EXPECT_EQ(copy->maxDistance, 9.0f);
             EXPECT_EQ(copy->holdDistance, 8.0f);
             EXPECT_EQ(copy->smoothTime, 0.5f);
             EXPECT_EQ(copy->minCarryPitch, -10.0f);
             EXPECT_EQ(copy->maxCarryPitch, 10.0f);
             EXPECT_EQ(copy->dropDistance, 4.0f);
             EXPECT_EQ(copy->dropDelay, 2.0f);
             EXPECT_TRUE(copy->cameraLook() == f.look);
             EXPECT_FALSE(copy->IsHolding());
         }},
        {"PlayerMover",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<PlayerMover>();
             prefab->movementEnabled = false;
             prefab->speed = 1.0f;
             prefab->groundAcceleration = 2.0f;
             prefab->airAcceleration = 3.0f;
             prefab->gravity = -4.0f;
             prefab->jumpHeight = 5.0f;
             prefab->coyoteTime = 6.0f;
             prefab->ignoredColliders = {f.collider};
             prefab->cameraTarget = f.scene->transform();
             prefab->characterMovement = f.character;
             prefab->cameraLook = f.look;
             prefab->initialized = true;
             prefab->moveInput = Vector3(1.0f, 0.0f, 0.0f);
             prefab->jumpRequested = true;
             prefab->coyoteTimer = 3.0f;
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->movementEnabled);
             EXPECT_EQ(copy->speed, 1.0f);
             EXPECT_EQ(copy->groundAcceleration, 2.0f);
             EXPECT_EQ(copy->airAcceleration, 3.0f);
             EXPECT_EQ(copy->gravity, -4.0f);
             EXPECT_EQ(copy->jumpHeight, 5.0f);
             EXPECT_EQ(copy->coyoteTime, 6.0f);
             ASSERT_EQ(copy->ignoredColliders.size(), 1u);
             EXPECT_TRUE(copy->ignoredColliders[0] == f.collider);
             EXPECT_TRUE(copy->cameraTarget == f.scene->transform());
             EXPECT_FALSE(copy->characterMovement);
             EXPECT_FALSE(copy->cameraLook);
             EXPECT_FALSE(copy->initialized);
             EXPECT_EQ(copy->moveInput, Vector3::zero());
             EXPECT_FALSE(copy->jumpRequested);
             EXPECT_EQ(static_cast<float>(copy->coyoteTimer), 0.0f);
         }},
        {"Checkpoint",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<Checkpoint>();
             prefab->configuration.IsCheckpoint = true;
             prefab->configuration.UsePlayerSpawnOverride = true;
             prefab->configuration.PlayerSpawnOverride = f.scene->transform();
             prefab->Delay = 2.5f;
             prefab->SetId(CheckpointState::Id{});
             prefab->Children = {f.MakePrefab<Checkpoint>()};
             prefab->ChildrenDone = true;
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->configuration.IsCheckpoint);
             EXPECT_TRUE(copy->configuration.UsePlayerSpawnOverride);
             EXPECT_TRUE(copy->configuration.PlayerSpawnOverride == f.scene->transform());
             EXPECT_EQ(copy->Delay, 2.5f);
             EXPECT_EQ(copy->idBytes, prefab->idBytes);
             EXPECT_TRUE(copy->Children.empty());
             EXPECT_FALSE(copy->ChildrenDone);
         }},
        {"CheckpointSpawn",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<CheckpointSpawn>();
             prefab->Children = {f.MakePrefab<Checkpoint>()};
             prefab->Current = prefab->Children.front();
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->Children.empty());
             EXPECT_FALSE(copy->Current);
         }},
        {"CarryTween",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<CarryTween>();
             prefab->carryBody = f.body;
             prefab->carryRenderer = f.renderer;
             prefab->moveDuration = 3.0f;
             prefab->fadeDuration = 4.0f;
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->carryBody == f.body);
             EXPECT_TRUE(copy->carryRenderer == f.renderer);
             EXPECT_EQ(copy->moveDuration, 3.0f);
             EXPECT_EQ(copy->fadeDuration, 4.0f);
             EXPECT_FALSE(copy->IsCarrying());
         }},
        {"ExchangeManager",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<ExchangeManager>();
             prefab->logEnabled = false;
             prefab->returnDelay = 3.0f;
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->logEnabled);
             EXPECT_EQ(copy->returnDelay, 3.0f);
             EXPECT_TRUE(copy->pending().empty());
         }},
        {"TrackedObjectSet",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<TrackedObjectSet>();
             auto timers = f.scene->AddComponent<TrackedObjectTimers>();
             prefab->logEnabled = false;
             auto member = f.scene->AddComponent<ExchangeableObject>();
             prefab->removeRules.Add(Ref<IRule<TrackedRemoveContext>>(timers.Get()));
             ASSERT_TRUE(prefab->TryAdd(ExchangeableRef(*member), RaycastHit()));
             prefab->addRules.Add(Ref<IRule<TrackedAddContext>>(timers.Get()));
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->logEnabled);
             EXPECT_EQ(copy->addRules.Count(), 0u);
             EXPECT_EQ(copy->removeRules.Count(), 0u);
             EXPECT_EQ(copy->Count(), 0);
         }},
        {"TrackedObjectTimers",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<TrackedObjectTimers>();
             prefab->trackedSet = f.selection;
             prefab->removeCooldown = 1.5f;
             prefab->addCooldown = 2.5f;
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->trackedSet == f.selection);
             EXPECT_EQ(copy->removeCooldown, 1.5f);
             EXPECT_EQ(copy->addCooldown, 2.5f);
             EXPECT_TRUE(copy->cooldowns().empty());
         }},
        {"ExchangeRuleSet",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<ExchangeRuleSet>();
             prefab->manager = f.manager;
             prefab->rules->Add(Ref<IRule<ExchangeRequest>>(prefab.Get()));
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->manager == f.manager);
             ASSERT_TRUE(copy->rules);
             EXPECT_NE(copy->rules, prefab->rules);
             EXPECT_EQ(copy->rules->Count(), 0u) << "registers itself on its own awake";
         }},
        {"CharacterCollisionRules",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<CharacterCollisionRules>();
             prefab->characterMovement = f.character;
             prefab->playerMover = f.mover;
             prefab->speedThreshold = 0.7f;
             prefab->ignoredColliders.push_back(f.collider);
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->characterMovement == f.character);
             EXPECT_TRUE(copy->playerMover == f.mover);
             EXPECT_EQ(copy->speedThreshold, 0.7f);
             EXPECT_TRUE(copy->ignoredColliders.empty());
             EXPECT_GE(copy->ignoredColliders.capacity(), 4u);
         }},
        {"HoverHighlight, HoverRaycaster, HoverInteractor",
         [](ComponentCopyTest& f) {
             auto highlight = f.MakePrefab<HoverHighlight>();
             highlight->targetRenderer = f.renderer;
             highlight->idleAlpha = 0.9f;
             highlight->fadeDuration = 0.3f;
             auto highlightCopy = Instantiate(highlight);
             EXPECT_TRUE(highlightCopy->targetRenderer == f.renderer);
             EXPECT_EQ(highlightCopy->idleAlpha, 0.9f);
             EXPECT_EQ(highlightCopy->fadeDuration, 0.3f);
             EXPECT_FALSE(highlightCopy->material());

             auto raycaster = f.MakePrefab<HoverRaycaster>();
             raycaster->raySource = Ref<IRaySource>(f.look.Get());
             raycaster->maxDistance = 6.0f;
             raycaster->layerMask = f.mask;
             auto raycasterCopy = Instantiate(raycaster);
             EXPECT_TRUE(raycasterCopy->raySource.Value() == f.look.Get());
             EXPECT_EQ(raycasterCopy->maxDistance, 6.0f);
             EXPECT_TRUE(raycasterCopy->layerMask == f.mask);
             EXPECT_FALSE(raycasterCopy->hovered());

             auto interactor = f.MakePrefab<HoverInteractor>();
             interactor->maxDistance = 7.0f;
             interactor->layerMask = f.mask;
             interactor->SetCameraLook(f.look);
             auto interactorCopy = Instantiate(interactor);
             EXPECT_EQ(interactorCopy->maxDistance, 7.0f);
             EXPECT_TRUE(interactorCopy->layerMask == f.mask);
             EXPECT_TRUE(interactorCopy->cameraLook() == f.look);
         }},
        {"LockFloatEffect",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<LockFloatEffect>();
             auto lockable = f.scene->AddComponent<LockableBody>();
             prefab->effectRenderer = f.renderer;
             prefab->effectBody = lockable;
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->effectRenderer == f.renderer);
             EXPECT_TRUE(copy->effectBody == lockable);
             EXPECT_FALSE(copy->effectMaterial());
         }},
    };
    for (const CopyCase& copyCase : cases) {
        SCOPED_TRACE(copyCase.name);
        copyCase.run(*this);
    }
}

}  // namespace
}  // namespace corvane::testing
