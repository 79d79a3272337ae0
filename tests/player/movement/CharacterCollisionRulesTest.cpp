/*
 * Checks how collision rules decide which bodies the player can stand on, jump from or walk
 * through. The rules plug a callback into the character and a predicate into the mover while they
 * are enabled, and listen to the static zone events that fill their list of ignored colliders.
 * Some tests ask the rules directly; others step the physics so that the decision arrives through
 * real movement. Standing on a grabbable also locks it, which a direct question does not do.
 */
#include "player/movement/CharacterCollisionRules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundBank.h"
#include "player/bodies/LockableBody.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/zones/TagTriggerZone.h"
#include "tests/player/support/PlayerFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// Expected for a body that is too fast or held, as the plain number Behaviour() returns. A body in
// an exchange gives a different value.
constexpr int kUnstable = 168;

// The fixture's player with its collision rules, and a grabbable crate (2 x 1 x 2 m) resting 3 m ahead.
class CharacterCollisionRulesTest : public testing::PlayerFixture {
protected:
    CharacterCollisionRulesTest() {
        SoundBank::RegisterEvent("Play_Impact", 100);
        // Enabling the rules is what registers them, so the mover has to be assigned before the
        // player is active again.
        player->SetActive(false);
        rules = player->AddComponent<CharacterCollisionRules>();
        rules->playerMover = mover;
        rules->speedThreshold = 0.5f;
        player->SetActive(true);
        crate = MakeCrate({0.0f, 0.5f, 3.0f});
    }

    // Builds the crate inactive and wires its parts before activation. It starts kinematic, so it
    // stays put until a test changes that.
    Ref<LockableBody> MakeCrate(const Vector3& position) {
        auto box = testing::MakeBox("Crate", position, {2.0f, 1.0f, 2.0f});
        auto object = box->gameObject();
        object->SetActive(false);
        auto body = object->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto exchangeable = object->AddComponent<ExchangeableObject>();
        exchangeable->body = body;
        auto lockable = object->AddComponent<LockableBody>();
        lockable->impactEvent = SoundEvent("Play_Impact");
        lockable->exchangeable = exchangeable;
        lockable->layerTarget = object;
        object->SetActive(true);
        return lockable;
    }

    // Asks the rules about a body without any contact, so speed and grip can be varied while the
    // player stands elsewhere.
    int Behaviour(const Ref<LockableBody>& body) {
        return static_cast<int>(rules->OnCollisionBehaviour(*body->GetComponent<Collider>()));
    }

    Ref<CharacterCollisionRules> rules;
    Ref<LockableBody> crate;
};

TEST_F(CharacterCollisionRulesTest, StandingOnAGrabbableLocksItForGoodAndDropsItFromTheHands) {
    bool triggered = false;
    crate->OnGrabbed();
    // Plays the part of the hands: being told of the trigger, it lets go of the crate.
    crate->Triggered().Add(static_cast<const void*>(this), [&triggered](LockableBody& held) {
        triggered = true;
        held.OnReleased();
    });
    // The player's position is 1 m above the ground it stands on, and the crate's top is at y = 1,
    // so it starts 0.05 m too high and drops onto the crate.
    mover->Teleport({0.0f, 2.05f, 3.0f}, Quaternion::identity());
    Step(5);
    ASSERT_EQ(character->groundCollider(), crate->GetComponent<Collider>());
    EXPECT_TRUE(triggered) << "a held crate is forced out of the hands";
    // IsLocked is false while one lock is still counted and hovering is refused, so IsLocked alone
    // does not tell whether the crate can be grabbed.
    EXPECT_FALSE(crate->IsLocked());
    EXPECT_EQ(crate->LockCount(), 1u);
    EXPECT_FALSE(crate->IsHoverable());

    // Walking off does not lift the lock: it stays until the body's permanent locks are cleared.
    mover->Teleport({0.0f, 1.0f, -3.0f}, Quaternion::identity());
    Step(5);
    EXPECT_FALSE(crate->IsHoverable());
    crate->ClearPermanentLocks();
    EXPECT_TRUE(crate->IsHoverable());
}

TEST_F(CharacterCollisionRulesTest, HeldFastAndExemptBodiesDecideTheFlagsAndTheJumpGround) {
    auto moving = MakeCrate({6.0f, 0.5f, 0.0f});
    // The crate is made dynamic so that the speeds set below count, and freed from gravity so that
    // they are the only motion.
    moving->Rigidbody()->SetIsKinematic(false);
    moving->Rigidbody()->SetUseGravity(false);
    struct Case {
        const char* name;
        float speed;
        bool held;
        bool ignored;
        int flags;
        bool jump;
    };
    // The speed limit is strict: 0.5 still passes and 0.6 does not. An ignored collider is let
    // through even at 3.0, while a held body is refused even at rest. The jump answer goes the
    // same way as the flags in each row.
    const Case cases[] = {
        {"resting", 0.0f, false, false, 0, true},
        {"at the threshold", 0.5f, false, false, 0, true},
        {"too fast", 0.6f, false, false, kUnstable, false},
        {"too fast but an ignored zone", 3.0f, false, true, 0, true},
        {"held", 0.0f, true, true, kUnstable, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        moving->Rigidbody()->SetVelocity({c.speed, 0.0f, 0.0f});
        // Cleared for each row, or the ignored row would also excuse the one after it.
        rules->ignoredColliders.clear();
        if (c.ignored) {
            rules->ignoredColliders.push_back(moving->GetComponent<Collider>());
        }
        if (c.held) {
            moving->OnGrabbed();
        }
        EXPECT_EQ(Behaviour(moving), c.flags);
        EXPECT_EQ(rules->CanJumpFrom(moving->GetComponent<Collider>()), c.jump);
        if (c.held) {
            moving->OnReleased();
        }
    }
    EXPECT_EQ(moving->LockCount(), 0u) << "only ground the player stands on is locked";
}

TEST_F(CharacterCollisionRulesTest, BodiesInAnExchangeCannotBeRiddenAndPlainGroundIsAlwaysJumpable) {
    auto exchangeable = crate->GetComponent<ExchangeableObject>();
    // The crate is at rest and not held, so the exchange alone changes the answer, and ending it
    // brings the answer back to 0.
    exchangeable->SetIsExchanging(true);
    EXPECT_EQ(Behaviour(crate), 128);
    exchangeable->SetIsExchanging(false);
    EXPECT_EQ(Behaviour(crate), 0);

    EXPECT_TRUE(rules->CanJumpFrom(floor));
    // Having no ground collider does not refuse a jump; it is treated like plain ground.
    EXPECT_TRUE(rules->CanJumpFrom(nullptr));
    EXPECT_EQ(static_cast<int>(rules->OnCollisionBehaviour(*floor)), 0);
}

TEST_F(CharacterCollisionRulesTest, AJumpFromAFastGrabbableIsRefused) {
    // The crate has to be the actual ground, since the mover asks about the collider the character
    // stands on.
    mover->Teleport({0.0f, 2.05f, 3.0f}, Quaternion::identity());
    Step(5);
    ASSERT_EQ(character->groundCollider(), crate->GetComponent<Collider>());
    rules->speedThreshold = -1.0f;  // any speed is too fast
    InputDriver::Press(Key("space"));
    Step(3);
    EXPECT_LE(character->velocity().y, 0.0f);

    rules->speedThreshold = 0.5f;
    // The key has to be up for a step, or the second press would not count as a new one. The
    // refused press is not kept, so this jump needs its own.
    InputDriver::Release(Key("space"));
    Step();
    InputDriver::Press(Key("space"));
    // One step reads the key and the next one jumps; 4.0 lies a little below the full take-off
    // speed.
    Step(2);
    EXPECT_GT(character->velocity().y, 4.0f);
}

TEST_F(CharacterCollisionRulesTest, OccupiedTagZonesArePassedThroughUntilTheyEmpty) {
    // The wall spans z = -2.25 to -1.75, across the player's way backwards.
    auto zone = testing::MakeBox("Zone Wall", {0.0f, 1.5f, -2.0f}, {10.0f, 3.0f, 0.5f});
    TagTriggerZone::Entered.Raise(zone);
    EXPECT_EQ(rules->ignoredColliders.size(), 1u);
    InputDriver::Press(Key("s"));
    Step(50);
    // Beyond the far face, so the player has gone through and not just into the wall.
    EXPECT_LT(Position().z, -2.5f) << "walked through the occupied zone";
    InputDriver::Release(Key("s"));

    TagTriggerZone::Exited.Raise(zone);
    EXPECT_TRUE(rules->ignoredColliders.empty());
    mover->Teleport({0.0f, 1.0f, 0.0f}, Quaternion::identity());
    InputDriver::Press(Key("s"));
    Step(50);
    EXPECT_GT(Position().z, -1.8f) << "blocked again";

    // While the rules are off, zone events pass them by; an ignored zone stays ignored.
    TagTriggerZone::Entered.Raise(zone);
    rules->SetEnabled(false);
    // With the rules disabled this event goes unheard, so the entry made before stays in the list.
    TagTriggerZone::Exited.Raise(zone);
    EXPECT_EQ(rules->ignoredColliders.size(), 1u);
}

TEST_F(CharacterCollisionRulesTest, DisablingRemovesTheCallbackAndThePredicate) {
    EXPECT_EQ(character->collisionBehaviourCallback.Count(), 1u);
    EXPECT_EQ(mover->jumpPredicate.Count(), 1u);
    rules->SetEnabled(false);
    EXPECT_EQ(character->collisionBehaviourCallback.Count(), 0u);
    EXPECT_EQ(mover->jumpPredicate.Count(), 0u);
    // Enabling again must add exactly one predicate: a second would mean the first was left
    // behind.
    rules->SetEnabled(true);
    EXPECT_EQ(mover->jumpPredicate.Count(), 1u);
}

TEST_F(CharacterCollisionRulesTest, DestroyingTheRulesMidWayLeavesNoHandlerBehind) {
    // The zone events are static and may have other listeners, so the counts are compared with
    // those from before and not with zero.
    const std::size_t entered = TagTriggerZone::Entered.Count();
    const std::size_t exited = TagTriggerZone::Exited.Count();
    // Takes effect at once, so no step is needed before counting the handlers.
    DestroyImmediate(rules);
    EXPECT_EQ(character->collisionBehaviourCallback.Count(), 0u);
    EXPECT_EQ(mover->jumpPredicate.Count(), 0u);
    EXPECT_EQ(TagTriggerZone::Entered.Count(), entered - 1);
    EXPECT_EQ(TagTriggerZone::Exited.Count(), exited - 1);
}

}  // namespace
}  // namespace corvane
