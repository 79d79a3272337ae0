// A copied player component starts without the original's run-time state.
#include <gtest/gtest.h>

#include "platform/character/CharacterMovement.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/bodies/LockFloatEffect.h"
#include "player/bodies/LockableBody.h"
#include "player/camera/CameraLook.h"
#include "player/carry/CarryTween.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/checkpoints/CheckpointSpawn.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangeableCharacter.h"
#include "player/exchange/ExchangeableObject.h"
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

// Every row's check receives this one fixture, so the objects below are shared by the whole table.
// They stay apart from the component under test, which lets a row point the prefab at something
// that is not itself copied.
class ComponentCopyTest : public CopyFixture {
public:
    // Objects outside the prefab, for its run-time state to point at.
    Ref<GameObject> scene = MakeObject("Scene");
    // Members initialise in the order they are declared, so scene has to stay above the three
    // components that are added to it.
    Ref<Rigidbody> body = scene->AddComponent<Rigidbody>();
    Ref<BoxCollider> collider = scene->AddComponent<BoxCollider>();
    Ref<CharacterMovement> character = scene->AddComponent<CharacterMovement>();
    Ref<CameraLook> look = MakeComponent<CameraLook>("Rig");
};

using Row = FreshStateRow<ComponentCopyTest>;

// Each row names a component, names the state in question and gives a check. The short rows copy a
// prefab just as MakePrefab returns it and expect an idle or empty copy. The longer rows first put
// state into the prefab, so that a copy which carried it over would fail. The lambdas capture
// nothing and reach the shared objects through f.
TEST_F(ComponentCopyTest, NoRunTimeStateArrivesInACopy) {
    const std::vector<Row> rows = {
        {"ExchangeableObject", "busy",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<ExchangeableObject>())->IsBusy()); }},
        {"ExchangeableCharacter", "move routine",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<ExchangeableCharacter>())->moveRoutine); }},
        {"LockableBody", "charging and locks",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<LockableBody>();
             prefab->physicsBody = f.body;
             prefab->lockedMaterial = ScriptableObject::CreateInstance<PhysicMaterial>("Locked");
             prefab->layerTarget = f.scene;
             prefab->StartCharging();
             prefab->SetLock(Ref<Component>(f.body), LockState::Permanent());
             // The two assertions prove that the prefab really is charging and holds one lock
             // before it is copied. Without them, a StartCharging or SetLock that did nothing
             // would let the expectations on the copy pass without testing anything.
             ASSERT_TRUE(prefab->charging());
             ASSERT_EQ(prefab->LockCount(), 1u);
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->charging());
             EXPECT_EQ(copy->LockCount(), 0u);
         }},
        {"Exchanger", "initialisation",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<Exchanger>())->isInitialized()); }},
        {"Grabber", "held object",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<Grabber>())->IsHolding()); }},
        {"PlayerMover", "wiring, input, jump request and coyote timer",
         [](ComponentCopyTest& f) {
             // Each of the six fields gets a value that differs from the one expected in the copy,
             // references and plain values alike, so a single field that slips through the copy is
             // caught by its own line.
             auto prefab = f.MakePrefab<PlayerMover>();
             prefab->characterMovement = f.character;
             prefab->cameraLook = f.look;
             prefab->initialized = true;
             prefab->moveInput = Vector3(1.0f, 0.0f, 0.0f);
             prefab->jumpRequested = true;
             prefab->coyoteTimer = 3.0f;
             auto copy = Instantiate(prefab);
             EXPECT_FALSE(copy->characterMovement);
             EXPECT_FALSE(copy->cameraLook);
             EXPECT_FALSE(copy->initialized);
             EXPECT_EQ(copy->moveInput, Vector3::zero());
             EXPECT_FALSE(copy->jumpRequested);
             // The cast hands EXPECT_EQ a plain float on both sides instead of the timer's own
             // type.
             EXPECT_EQ(static_cast<float>(copy->coyoteTimer), 0.0f);
         }},
        {"Checkpoint", "children and their completion",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<Checkpoint>();
             prefab->Children = {f.MakePrefab<Checkpoint>()};
             // The flag is set together with the child list, because a copy that emptied its
             // children but kept the flag would count as done with nothing to complete.
             prefab->ChildrenDone = true;
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->Children.empty());
             EXPECT_FALSE(copy->ChildrenDone);
         }},
        {"CheckpointSpawn", "children and the current one",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<CheckpointSpawn>();
             prefab->Children = {f.MakePrefab<Checkpoint>()};
             // Current points at the same checkpoint that the list holds. Clearing the list alone
             // would leave the copy attached to the prefab's child, so both are checked.
             prefab->Current = prefab->Children.front();
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->Children.empty());
             EXPECT_FALSE(copy->Current);
         }},
        {"CarryTween", "carrying",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<CarryTween>())->IsCarrying()); }},
        {"ExchangeManager", "pending pairs",
         [](ComponentCopyTest& f) { EXPECT_TRUE(Instantiate(f.MakePrefab<ExchangeManager>())->pending().empty()); }},
        {"TrackedObjectSet", "rules and members",
         [](ComponentCopyTest& f) {
             // One timers component serves as both the remove rule and the add rule, through two
             // different interfaces. All three containers of the prefab hold one entry by the time
             // it is copied.
             auto prefab = f.MakePrefab<TrackedObjectSet>();
             auto timers = f.scene->AddComponent<TrackedObjectTimers>();
             auto member = f.scene->AddComponent<ExchangeableObject>();
             prefab->removeRules.Add(Ref<IRule<TrackedRemoveContext>>(timers.Get()));
             // The member goes in before the add rule below is registered, so that rule has no say
             // in whether it is admitted. The assertion matters because a refused member would
             // make the copy's count of 0 meaningless.
             ASSERT_TRUE(prefab->TryAdd(ExchangeableRef(*member), RaycastHit()));
             prefab->addRules.Add(Ref<IRule<TrackedAddContext>>(timers.Get()));
             auto copy = Instantiate(prefab);
             EXPECT_EQ(copy->addRules.Count(), 0u);
             EXPECT_EQ(copy->removeRules.Count(), 0u);
             EXPECT_EQ(copy->Count(), 0);
         }},
        {"TrackedObjectTimers", "cooldowns",
         [](ComponentCopyTest& f) {
             EXPECT_TRUE(Instantiate(f.MakePrefab<TrackedObjectTimers>())->cooldowns().empty());
         }},
        {"ExchangeRuleSet", "a rule list of its own",
         [](ComponentCopyTest& f) {
             // The rules are held through a reference to a list, so copying the field as it stands
             // would leave prefab and copy sharing one list. The prefab's list gets an entry
             // first, which makes an inherited list visible by its count as well.
             auto prefab = f.MakePrefab<ExchangeRuleSet>();
             prefab->rules->Add(Ref<IRule<ExchangeRequest>>(prefab.Get()));
             auto copy = Instantiate(prefab);
             // This has to be an assertion, since the count below goes through the reference and a
             // null one would end the test run instead of failing the row.
             ASSERT_TRUE(copy->rules);
             // This compares which list is referred to, not what the lists contain. With a shared
             // list, a rule added to one component would also apply to the other.
             EXPECT_NE(copy->rules, prefab->rules);
             EXPECT_EQ(copy->rules->Count(), 0u) << "registers itself on its own awake";
         }},
        {"CharacterCollisionRules", "ignored colliders, with their reserved room",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<CharacterCollisionRules>();
             prefab->ignoredColliders.push_back(f.collider);
             auto copy = Instantiate(prefab);
             EXPECT_TRUE(copy->ignoredColliders.empty());
             // Copying a std::vector carries its elements but does not promise its capacity, so an
             // empty list alone would not show that room for 4 colliders was reserved again for
             // the copy.
             EXPECT_GE(copy->ignoredColliders.capacity(), 4u);
         }},
        {"HoverHighlight", "material instance",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<HoverHighlight>())->material()); }},
        {"HoverRaycaster", "hovered object",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<HoverRaycaster>())->hovered()); }},
        {"HoverInteractor", "listeners of its use",
         [](ComponentCopyTest& f) {
             auto prefab = f.MakePrefab<HoverInteractor>();
             // The fixture's address serves as the listener's key and the handler does nothing,
             // because only its presence counts. A handler that came along would make the copy
             // report its use to someone who subscribed to the prefab.
             prefab->Interacted.Add(static_cast<const void*>(&f), [] {});
             EXPECT_FALSE(Instantiate(prefab)->Interacted.HasHandlers());
         }},
        {"LockFloatEffect", "material instance",
         [](ComponentCopyTest& f) { EXPECT_FALSE(Instantiate(f.MakePrefab<LockFloatEffect>())->effectMaterial()); }},
    };
    // The table only describes the checks. CheckRows is given the fixture that the lambdas take as
    // f, so a new component needs just another row above.
    CheckRows(*this, rows);
}

}  // namespace
}  // namespace corvane::testing
