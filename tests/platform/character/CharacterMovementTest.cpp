/*
 * Tests the capsule character against boxes in the physics scene: walking, blocking, stepping,
 * perching, riding, jumping and triggers. Walk() plays the part of a mover: it reads back the
 * velocity that the last Move() left, replaces the horizontal part and adds gravity while the
 * character is not grounded. Positions are those of the capsule's centre, so standing on the floor
 * means y = 1. Expected places follow from speed times steps times kStep.
 */
#include "platform/character/CharacterMovement.h"

#include <gmock/gmock.h>

#include <cmath>
#include <vector>

#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::CharacterMovement;
using platform::Collider;
using platform::CollisionBehaviour;
using platform::Ref;
using platform::Rigidbody;
using platform::Vector3;

constexpr float kStep = 0.02f;
constexpr float kGravity = -9.81f;

// A floor whose top is y = 0 from x = -10 to x = 2, and a capsule (radius 0.5, height 2) standing on it.
class CharacterMovementTest : public EngineFixture {
protected:
    CharacterMovementTest() {
        // Centred at x = -4 with a width of 12, and at y = -0.5 with a height of 1, which gives
        // the edges and the top named above.
        floor = MakeBox("Floor", {-4, -0.5f, 0}, {12, 1, 10});
        auto player = MakeObject("Player");
        player->transform()->SetPosition({0, 1, 0});
        character = player->AddComponent<CharacterMovement>();
    }

    // What a simple mover does each step: walk at `walk`, fall while not grounded.
    void Walk(const Vector3& walk, int steps) {
        for (int i = 0; i < steps; ++i) {
            // The vertical speed is carried over from the last step so that a fall speeds up, by
            // 0.196 a step. What a collision took from the velocity stays gone except along x and
            // z, which are set anew.
            Vector3 v = character->velocity();
            v.x = walk.x;
            v.z = walk.z;
            if (!character->isGrounded()) {
                v.y += kGravity * kStep;
            }
            character->Move(v, kStep);
        }
    }
    Vector3 Position() const { return character->GetPosition(); }

    Ref<platform::BoxCollider> floor;
    Ref<CharacterMovement> character;
};

TEST_F(CharacterMovementTest, AddsItsCapsuleAndKinematicBody) {
    ASSERT_TRUE(character->GetComponent<platform::CapsuleCollider>());
    ASSERT_TRUE(character->GetComponent<Rigidbody>());
    EXPECT_TRUE(character->GetComponent<Rigidbody>()->isKinematic());
}

TEST_F(CharacterMovementTest, WalksOnTheFloorGrounded) {
    character->SetPosition({-5, 1.3f, 0});
    // A fall of 0.3 takes about 0.25 s, and 20 steps are 0.4 s, so the character has landed by the
    // end.
    Walk(Vector3::zero(), 20);
    ASSERT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 0.02f) << "fell onto the floor";
    EXPECT_EQ(character->groundCollider(), Ref<Collider>(floor));
    EXPECT_FALSE(character->groundRigidbody());
    EXPECT_NEAR(character->groundHit().normal.y, 1.0f, 1e-4f);

    // 50 steps are one second: x goes from -5 to -3 and z from 0 to 1.
    Walk({2, 0, 1}, 50);
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().x, -3.0f, 1e-3f);
    EXPECT_NEAR(Position().z, 1.0f, 1e-3f);
    EXPECT_NEAR(Position().y, 1.0f, 0.02f);
    EXPECT_NEAR(character->velocity().y, 0.0f, 1e-4f);
}

TEST_F(CharacterMovementTest, StopsAtAWallAndSlidesAlongIt) {
    character->SetPosition({-5, 1, 0}, true);
    auto wall = MakeBox("Wall", {-2, 1.5f, 0}, {1, 3, 10});
    // In 1.2 s a free walk would reach x = -1.4, well past the wall's face, while z covers its
    // full 1.2.
    Walk({3, 0, 1}, 60);
    // The wall's face is at x = -2.5; the capsule's radius keeps its axis 0.5 before it.
    EXPECT_NEAR(Position().x, -3.0f, 0.02f);
    EXPECT_NEAR(Position().z, 1.2f, 0.02f) << "the sideways part of the walk goes on";
    EXPECT_NEAR(character->velocity().x, 0.0f, 1e-3f);
    EXPECT_TRUE(character->isGrounded());

    character->IgnoreCollision(wall);
    // 0.6 s at speed 3 adds 1.8 to the stop at x = -3 and ends near -1.2, beyond the wall's
    // centre.
    Walk({3, 0, 0}, 30);
    EXPECT_GT(Position().x, -2.0f) << "passes through an ignored collider";
}

TEST_F(CharacterMovementTest, WalksOffALedgeAndFalls) {
    character->SetPosition({0, 1, 0}, true);
    ASSERT_TRUE(character->isGrounded());
    // 1.6 s at speed 2 would bring the axis to x = 3.2. The floor ends at 2, so the last steps are
    // spent falling.
    Walk({2, 0, 0}, 80);
    EXPECT_FALSE(character->isGrounded());
    EXPECT_LT(Position().y, 0.5f);
    EXPECT_LT(character->velocity().y, -1.0f);
}

TEST_F(CharacterMovementTest, PerchingOnAnEdgeHonoursTheCallback) {
    // Axis 0.2 past the floor's edge: within the default perch offset of 0.25.
    character->SetPosition({2.2f, 1.0f, 0}, true);
    EXPECT_TRUE(character->isGrounded());
    std::vector<std::string> asked;
    // The key identifies the owner of the callback. The two returned flags are combined, so the
    // floor is refused both as a perch and as something to ride on.
    character->collisionBehaviourCallback.Add(static_cast<const void*>(this), [&asked](Collider& collider) {
        asked.push_back(collider.name());
        return CollisionBehaviour::CanNotPerchOn | CollisionBehaviour::CanNotRideOn;
    });
    // Placed at the same spot again, because the ground found earlier was judged before the
    // callback was added.
    character->SetPosition({2.2f, 1.0f, 0}, true);
    EXPECT_FALSE(character->isGrounded());
    EXPECT_EQ(character->groundCollider(), Ref<Collider>(floor)) << "the ground is known, just not walkable";
    EXPECT_THAT(asked, ::testing::Contains("Floor"));
}

TEST_F(CharacterMovementTest, StepsUpLowObstaclesUnlessTheCallbackForbidsIt) {
    character->SetPosition({-5, 1, 0}, true);
    auto step = MakeBox("Step", {-2, 0.1f, 0}, {2, 0.2f, 10});
    // The step spans x = -3 to -1 with its top at 0.2. 1.2 s at speed 2 leads to x = -2.6, which
    // is on top of it, so the centre stands at 1.2.
    Walk({2, 0, 0}, 60);
    EXPECT_NEAR(Position().x, -2.6f, 0.05f);
    EXPECT_NEAR(Position().y, 1.2f, 0.02f) << "stands on the step";

    character->SetPosition({-5, 1, 0}, true);
    // Compares addresses so that the ban holds for the step alone and the floor keeps the default
    // behaviour.
    character->collisionBehaviourCallback.Add(static_cast<const void*>(this), [step](Collider& collider) {
        return &collider == step.Get() ? CollisionBehaviour::CanNotStepOn : CollisionBehaviour::Default;
    });
    Walk({2, 0, 0}, 60);
    // Blocked where the capsule's lower sphere meets the step's top edge: 0.39 before the face at x = -3.
    EXPECT_NEAR(Position().x, -3.0f - std::sqrt(0.25f - 0.31f * 0.31f), 0.02f);
    // The capsule rests about 0.01 above the floor. Its lower sphere's centre is therefore at
    // 0.51, which is the 0.31 above the step's top used in the line before.
    EXPECT_NEAR(Position().y, 1.01f, 0.005f);
    EXPECT_TRUE(character->isGrounded());
}

TEST_F(CharacterMovementTest, RidesMovingBodiesItStandsOn) {
    auto lift = MakeBox("Lift", {-6, 0.25f, 0}, {3, 0.5f, 3});
    auto liftBody = lift->gameObject()->AddComponent<Rigidbody>();
    liftBody->SetIsKinematic(true);
    // The lift's top is at 0.5, so the capsule's centre belongs at 1.5.
    character->SetPosition({-6, 1.5f, 0}, true);
    ASSERT_TRUE(character->isGrounded());
    EXPECT_EQ(character->groundRigidbody(), liftBody);
    // In each round the lift gets its target, the tick moves it, and only then does the character
    // move and pick up the lift's motion. Ten rounds of 0.1 carry it to z = 1 although it does not
    // walk.
    for (int i = 1; i <= 10; ++i) {
        liftBody->MovePosition({-6, 0.25f, 0.1f * static_cast<float>(i)});
        Tick(1, kStep);
        Walk(Vector3::zero(), 1);
    }
    EXPECT_NEAR(Position().z, 1.0f, 0.02f);

    character->collisionBehaviourCallback.Add(static_cast<const void*>(this),
                                              [](Collider&) { return CollisionBehaviour::CanNotRideOn; });
    // The lift goes on to z = 1.5 and slides away under the character, which must stay at 1. The
    // lift is 3 deep, so it is still beneath the character at the end.
    for (int i = 11; i <= 15; ++i) {
        liftBody->MovePosition({-6, 0.25f, 0.1f * static_cast<float>(i)});
        Tick(1, kStep);
        Walk(Vector3::zero(), 1);
    }
    EXPECT_NEAR(Position().z, 1.0f, 0.02f);
}

TEST_F(CharacterMovementTest, APausedGroundConstraintLetsItJump) {
    character->SetPosition({-5, 1, 0}, true);
    // Without the pause the character would count as grounded and be held to the floor, which
    // would undo the upward move.
    character->PauseGroundConstraint(0.1f);
    EXPECT_FALSE(character->isGrounded());
    Vector3 v(0, 4.43f, 0);
    // One step at 4.43 lifts it by about 0.089, enough to pass 1.05. The whole jump lasts about
    // 0.9 s, so the 2 s of walking that follow include the landing.
    character->Move(v, kStep);
    EXPECT_GT(Position().y, 1.05f);
    Walk(Vector3::zero(), 100);
    EXPECT_TRUE(character->isGrounded());
    EXPECT_NEAR(Position().y, 1.0f, 0.02f);
}

TEST_F(CharacterMovementTest, SetPositionKeepsOrRefreshesTheGround) {
    character->SetPosition({-5, 1, 0}, true);
    ASSERT_TRUE(character->isGrounded());
    character->SetPosition({-5, 6, 0});
    // Without the second argument the last ground result is kept, even 5 above the floor. Passing
    // true looks for the ground again and finds none.
    EXPECT_TRUE(character->isGrounded()) << "no ground update";
    EXPECT_EQ(Position(), Vector3(-5, 6, 0));
    character->SetPosition({-5, 6, 0}, true);
    EXPECT_FALSE(character->isGrounded());
    EXPECT_FALSE(character->groundCollider());
    character->SetRotation(platform::Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(character->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(CharacterMovementTest, TriggersSeeTheCharacter) {
    auto zone = MakeBox("Zone", {-3, 1, 0}, {1, 2, 10});
    // As a trigger the box does not block the walk and only reports the overlap.
    zone->SetIsTrigger(true);
    auto zoneLog = zone->gameObject()->AddComponent<CallbackRecorder>();
    character->SetPosition({-5, 1, 0}, true);
    // Moves and ticks alternate because the physics step inside the tick reports the overlaps. The
    // capsule touches the zone from x = -4 to -2, and 80 steps bring it from -5 to -1.8, so it
    // enters and leaves exactly once.
    for (int i = 0; i < 80; ++i) {
        Walk({2, 0, 0}, 1);
        Tick(1, kStep);
    }
    EXPECT_THAT(zoneLog->lines, ::testing::ElementsAre("trigger enter Player", "trigger exit Player"));
}

}  // namespace
}  // namespace corvane::testing
