/*
 * Drives a character by keys and fixed physics steps and checks its velocity and position. A frame
 * reads the keys into a move direction and a jump request; the fixed steps use them, so a press
 * made before a one-step frame acts in the step after it. On the ground each step closes a fifth
 * of the gap to the target velocity, and a jump depends on recent ground contact and on the
 * predicate. The fixture registers a predicate that notes the ground it was asked about and
 * answers as the test chooses.
 */
#include "player/movement/PlayerMover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "tests/player/support/PlayerFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

constexpr float kJumpSpeed = 4.4294469f;  // sqrt(2 * 9.81 * 1)

// Moves its kinematic body by a fixed velocity each physics step.
class PlatformDriver : public Behaviour {
public:
    Vector3 velocity;
    // Moves the body inside the physics step, so 1 m/s becomes 0.02 m a step and the character on
    // top can be carried along.
    void FixedUpdate() override {
        auto body = GetComponent<Rigidbody>();
        body->MovePosition(body->position() + velocity * Time::deltaTime());
    }
};

class PlayerMoverTest : public testing::PlayerFixture {
protected:
    PlayerMoverTest() {
        mover->jumpPredicate.Add(static_cast<const void*>(this), [this](Ref<Collider> ground) {
            askedGround = ground;
            return allowJump;
        });
        // Lets the character settle, so that tests start from the ground.
        Step(3);
    }

    // Steps until the character leaves the ground; false when it never does.
    bool StepUntilAirborne(int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            Step();
            if (!character->isGrounded()) {
                return true;
            }
        }
        return false;
    }

    bool allowJump = true;
    Ref<Collider> askedGround;
};

TEST_F(PlayerMoverTest, FullInputFromRestClosesAFifthOfTheGapEachGroundStep) {
    ASSERT_TRUE(character->isGrounded());
    InputDriver::Press(Key("w"));
    // This step only reads the key; the velocity starts to change in the next.
    Step();
    EXPECT_EQ(mover->moveInput, Vector3(0.0f, 0.0f, 1.0f));
    // With a target of 5 m/s each step adds a fifth of what is missing: 0 + 1 = 1, 1 + 0.8 = 1.8,
    // 1.8 + 0.64 = 2.44.
    for (const float expected : {1.0f, 1.8f, 2.44f}) {
        Step();
        EXPECT_NEAR(character->velocity().z, expected, 1e-4f);
    }
    Step(11);
    // After 3 + 11 = 14 steps the gap has shrunk to 0.8^14 of its size, about 0.044, which leaves
    // roughly 4.78 m/s.
    EXPECT_NEAR(character->velocity().z, 5.0f * (1.0f - std::pow(0.8f, 14.0f)), 1e-3f);
    EXPECT_GT(character->velocity().z, 0.95f * 5.0f);
    EXPECT_NEAR(character->velocity().x, 0.0f, 1e-5f);
    EXPECT_GT(Position().z, 0.5f);
    EXPECT_NEAR(Position().y, 1.0f, 0.02f) << "walks on the floor";
}

// Three ground steps blend alike however the frames cut them.
struct StepFrames {
    const char* what;
    int frames;
    int stepsPerFrame;
};

class PlayerMoverFramesTest : public PlayerMoverTest, public ::testing::WithParamInterface<StepFrames> {};

TEST_P(PlayerMoverFramesTest, ThreeGroundStepsCloseTheGapAlikeInAnyFrames) {
    InputDriver::Press(Key("w"));
    Step();
    // Both parameter sets run three steps, as three frames of one step or one frame of 0.06 s, and
    // have to reach the same 2.44 m/s.
    Tick(GetParam().frames, static_cast<float>(GetParam().stepsPerFrame) * kStep);
    EXPECT_NEAR(character->velocity().z, 2.44f, 1e-3f);
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Frames, PlayerMoverFramesTest,
                         ::testing::Values(StepFrames{"OneStepAFrame", 3, 1}, StepFrames{"OneLongFrame", 1, 3}),
                         [](const ::testing::TestParamInfo<StepFrames>& info) { return info.param.what; });

TEST_F(PlayerMoverTest, MovementFollowsTheCameraYawAndIgnoresItsPitch) {
    look->yaw = 90.0f;
    // A steep pitch would tilt or shorten the movement if it took part; with a yaw of 90 degrees
    // forward is +x.
    look->pitch = -60.0f;
    InputDriver::Press(Key("w"));
    Step(20);
    EXPECT_GT(character->velocity().x, 4.0f);
    EXPECT_NEAR(character->velocity().z, 0.0f, 1e-3f);
    EXPECT_NEAR(character->velocity().y, 0.0f, 1e-3f);
    EXPECT_NEAR(character->GetRotation().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PlayerMoverTest, AJumpPressedBetweenStepsRunsOnTheNextStepThenIsForgotten) {
    // A frame shorter than the fixed step passes without one.
    InputDriver::Press(Key("space"));
    // The frame reads the press, but no physics step falls into it, so the request has to wait.
    Tick(1, 0.005f);
    EXPECT_TRUE(mover->jumpRequested);
    Step();
    EXPECT_FALSE(mover->jumpRequested);
    EXPECT_NEAR(character->velocity().y, kJumpSpeed, 1e-3f);
    EXPECT_EQ(askedGround, Ref<Collider>(floor));

    float apex = Position().y;
    // Forty steps are 0.8 s, well past the top of the jump at about 4.43 / 9.81 = 0.45 s.
    for (int i = 0; i < 40; ++i) {
        Step();
        apex = std::max(apex, Position().y);
    }
    EXPECT_NEAR(apex, 2.0f, 0.06f) << "rises about the jump height";
}

TEST_F(PlayerMoverTest, TheCoyoteTimerAllowsJumpsJustOffALedgeAndNotLater) {
    // The key goes down after 2 or 7 steps in the air, 0.04 s or 0.14 s, on either side of the 0.1
    // s limit.
    for (const int stepsOff : {2, 7}) {
        SCOPED_TRACE(stepsOff);
        mover->Teleport({9.0f, 1.0f, 0.0f}, Quaternion::identity());
        // Teleporting leaves the velocity alone, so the speed from the previous round is cleared
        // here.
        character->SetVelocity(Vector3::zero());
        Step(3);
        InputDriver::Press(Key("d"));
        ASSERT_TRUE(StepUntilAirborne());
        InputDriver::Release(Key("d"));
        // StepUntilAirborne has already used the first step off the ground.
        Step(stepsOff - 1);
        InputDriver::Press(Key("space"));
        Step();
        // The key is up again before the jump is carried out; the remembered request is enough.
        InputDriver::Release(Key("space"));
        Step();
        if (stepsOff == 2) {
            EXPECT_GT(character->velocity().y, 4.0f) << "within 0.1 s of leaving the ground";
        } else {
            EXPECT_LT(character->velocity().y, 0.0f) << "the press is dropped";
            EXPECT_FALSE(mover->jumpRequested);
        }
    }
}

TEST_F(PlayerMoverTest, ASecondJumpWithinTheRemainingCoyoteTimeIsHonoured) {
    InputDriver::Press(Key("space"));
    Step(2);
    InputDriver::Release(Key("space"));
    Step(2);
    const float rising = character->velocity().y;
    ASSERT_LT(rising, kJumpSpeed);
    InputDriver::Press(Key("space"));
    // The second jump runs four steps after the first, 0.08 s, so the timer has not run out. The
    // speed is set to the take-off value and not added to what is left of the first jump.
    Step(2);
    EXPECT_NEAR(character->velocity().y, kJumpSpeed, 1e-3f);
}

TEST_F(PlayerMoverTest, TheJumpPredicateCanRefuseAJump) {
    allowJump = false;
    InputDriver::Press(Key("space"));
    Step(2);
    EXPECT_NEAR(character->velocity().y, 0.0f, 1e-4f);
    // A refused request is used up too; kept, it would fire once the predicate allowed it.
    EXPECT_FALSE(mover->jumpRequested);
}

TEST_F(PlayerMoverTest, WithMovementOffTheKitVelocityIsLeftAlone) {
    mover->movementEnabled = false;
    character->SetVelocity({1.0f, 2.0f, 3.0f});
    InputDriver::Press(Key("w"));
    const Vector3 before = Position();
    Step(10);
    // Neither gravity nor the held key touches the velocity, and the character is not moved by it
    // either.
    EXPECT_EQ(character->velocity(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(Position(), before);
    mover->movementEnabled = true;
    Step();
    EXPECT_NE(Position(), before);
}

TEST_F(PlayerMoverTest, IgnoredCollidersArePassedWhileTheMoverIsEnabled) {
    auto wall = testing::MakeBox("Wall", {0.0f, 1.5f, 2.0f}, {10.0f, 3.0f, 0.5f});
    mover->SetEnabled(false);
    // The list is filled while the mover is off and comes into force when it is enabled.
    mover->ignoredColliders = {wall};
    mover->SetEnabled(true);
    InputDriver::Press(Key("w"));
    Step(60);
    EXPECT_GT(Position().z, 3.0f);

    mover->SetEnabled(false);
    character->SetPosition({0.0f, 1.0f, 0.0f});
    // The character is moved by hand because the mover no longer steps it. Forty steps at 5 m/s
    // would cover 4 m, far past the wall's near face at z = 1.75, if nothing stopped it.
    for (int i = 0; i < 40; ++i) {
        character->Move({0.0f, 0.0f, 5.0f}, kStep);
    }
    EXPECT_LT(Position().z, 1.8f) << "the wall blocks again once the mover is off";
    const Vector3 before = Position();
    Step(5);
    EXPECT_EQ(Position(), before) << "no steps while disabled";
}

TEST_F(PlayerMoverTest, ClimbsStepsAndRidesMovingPlatforms) {
    testing::MakeBox("Step", {0.0f, 0.1f, 3.0f}, {4.0f, 0.2f, 2.0f});
    InputDriver::Press(Key("w"));
    // Walks until the character is well onto the step, which spans z = 2 to 4; the count ends the
    // loop if it gets stuck at the edge.
    for (int i = 0; i < 100 && Position().z < 2.8f; ++i) {
        Step();
    }
    InputDriver::Release(Key("w"));
    Step(30);
    EXPECT_GT(Position().z, 2.8f);
    EXPECT_NEAR(Position().y, 1.2f, 0.03f) << "stands on the step";

    auto platform = testing::MakeBox("Platform", {-5.0f, 0.25f, -5.0f}, {3.0f, 0.5f, 3.0f});
    auto body = platform->gameObject()->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    mover->Teleport({-5.0f, 1.5f, -5.0f}, Quaternion::identity());
    Step(10);
    ASSERT_EQ(character->groundCollider(), Ref<Collider>(platform));
    // The driver is added only once the player stands on the platform, so the distance measured
    // starts with the ride.
    platform->gameObject()->AddComponent<PlatformDriver>()->velocity = {1.0f, 0.0f, 0.0f};
    const float startX = Position().x;
    Step(50);
    EXPECT_NEAR(Position().x - startX, 1.0f, 0.05f) << "carried one metre in one second";
    EXPECT_TRUE(character->isGrounded());
}

TEST_F(PlayerMoverTest, TeleportPlacesTheCharacterAndTurnsTheView) {
    mover->Teleport({3.0f, 1.0f, 4.0f}, Quaternion::Euler(10.0f, 90.0f, 0.0f));
    EXPECT_EQ(Position(), Vector3(3.0f, 1.0f, 4.0f));
    // The pitch goes to the view, while the yaw goes to both the view and the body.
    EXPECT_NEAR(look->pitch, 10.0f, 1e-3f);
    EXPECT_NEAR(look->yaw, 90.0f, 1e-3f);
    EXPECT_NEAR(character->GetRotation().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(PlayerMoverTest, ACopyOfALivePlayerStartsUninitialisedAndLeavesTheOriginalStepping) {
    InputDriver::Press(Key("w"));
    Step(3);
    // Copied in the middle of a walk, when the original is initialised and its step routine runs.
    // The copy must not take over that state, or both would follow one camera look.
    auto copy = Instantiate(player);
    auto copyMover = copy->GetComponent<PlayerMover>();
    EXPECT_FALSE(copyMover->initialized);
    EXPECT_FALSE(copyMover->cameraLook);
    EXPECT_EQ(copyMover->cameraTarget->parent(), copy->transform()) << "its own camera target";
    const float before = Position().z;
    Step(3);
    EXPECT_GT(Position().z, before) << "the original still steps";
    EXPECT_TRUE(mover->stepRoutine.IsRunning());
}

TEST_F(PlayerMoverTest, NothingHappensBeforeInit) {
    auto object = MakeObject("Uninitialised");
    object->transform()->SetPosition({5.0f, 1.0f, 5.0f});
    object->AddComponent<CharacterMovement>();
    auto idle = object->AddComponent<PlayerMover>();
    InputDriver::Press(Key("w"));
    Step(5);
    // The held key is not even read, and the exact position below shows that gravity does not act
    // either.
    EXPECT_EQ(idle->moveInput, Vector3::zero());
    EXPECT_EQ(object->transform()->position(), Vector3(5.0f, 1.0f, 5.0f));
}

}  // namespace
}  // namespace corvane
