/*
 * Exercises an ExchangeableCharacter on the fixture's player, both through its MoveTo coroutine
 * alone and through whole exchanges with a prop. Travel advances in physics steps, and the tests
 * count those steps through the MoveProgress event. Control consists of the jump action, the
 * mover's movement flag and the collider: an exchange takes it at Start and returns it when the
 * finish or a cancelled travel ends. Death overrides that return, with a special rule for the
 * input that is shared with the next player.
 */
#include "player/exchange/ExchangeableCharacter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundBank.h"
#include "player/exchange/ExchangeOperation.h"
#include "player/health/PlayerHealth.h"
#include "tests/player/support/PlayerFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

class Host : public Behaviour {};

// The fixture's player carries its exchangeable; physics steps with the frames, at a binary-exact 1/64 s.
class ExchangeableCharacterTest : public testing::PlayerFixture {
protected:
    ExchangeableCharacterTest() {
        // One frame then holds exactly one physics step, so frame counts and step counts can be
        // used interchangeably in the tests.
        Time::SetFixedDeltaTime(kFrame);
        character = player->AddComponent<ExchangeableCharacter>();
        character->body = player->GetComponent<Rigidbody>();
        character->bodyCollider = player->GetComponent<CapsuleCollider>();
        character->colliders = {player->GetComponent<CapsuleCollider>()};
        character->playerMover = mover;
        // With a straight curve the fraction of the way equals the fraction of the time, which
        // keeps expected positions simple to compute.
        character->moveCurve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // The fixture's address is the key under which the listener is registered, and the same
        // key is needed to remove it.
        character->MoveProgress.Add(static_cast<const void*>(this), [this](float f) { progress.push_back(f); });
        host = MakeComponent<Host>("Host");
        Tick(2);
    }

    Ref<ExchangeableObject> MakeProp(const Vector3& position) {
        auto object = MakeObject("Prop");
        object->transform()->SetPosition(position);
        auto prop = object->AddComponent<ExchangeableObject>();
        prop->body = object->AddComponent<Rigidbody>();
        // Without gravity the prop stays at the height it was given, so its arrival point does not
        // drift.
        prop->body->SetUseGravity(false);
        prop->bodyCollider = object->AddComponent<BoxCollider>();
        return prop;
    }

    // This and HasNoControl are not opposites: with only some of the three parts switched, both
    // return false. Either check therefore demands that all three agree.
    bool HasControl() {
        return Action("Jump")->enabled() && mover->movementEnabled && character->colliders.front()->enabled();
    }
    bool HasNoControl() {
        return !Action("Jump")->enabled() && !mover->movementEnabled && !character->colliders.front()->enabled();
    }

    std::shared_ptr<ExchangeOperation> StartExchange(const Ref<ExchangeableObject>& partner) {
        auto operation = std::make_shared<ExchangeOperation>(character, partner, false, host);
        operation->Start();
        return operation;
    }

    Ref<ExchangeableCharacter> character;
    Ref<Host> host;
    std::vector<float> progress;
};

// At 10 m/s, 20 m take 2 s, or 128 steps of 1/64 s. After 127 steps the character is at 20 * 127 /
// 128 = 19.84 m, and the last step lands exactly on the target.
TEST_F(ExchangeableCharacterTest, ATwentyMetreTravelTakesTwoSecondsOfStepsAndEndsOnTheTarget) {
    const Vector3 start = character->GetPosition();
    const Vector3 target = start + Vector3(20.0f, 0.0f, 0.0f);
    auto travel = host->StartCoroutine(character->MoveTo(target));
    Tick(127);
    ASSERT_EQ(progress.size(), 127u);
    EXPECT_NEAR(character->GetPosition().x, start.x + 20.0f * 127.0f / 128.0f, 1e-3f);
    EXPECT_FLOAT_EQ(progress.back(), 127.0f / 128.0f);
    Tick();
    EXPECT_EQ(progress.size(), 128u);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(character->GetPosition(), target);
    EXPECT_EQ(character->transform()->position(), target);
    // The position is final one frame before the coroutine is seen to end, so the handles are
    // checked after another tick.
    Tick();
    EXPECT_FALSE(travel.IsRunning());
    EXPECT_FALSE(character->moveRoutine);
}

TEST_F(ExchangeableCharacterTest, SeveralStepsInOneFrameEachMoveTheCharacter) {
    const Vector3 start = character->GetPosition();
    host->StartCoroutine(character->MoveTo(start + Vector3(0.0f, 0.0f, 1.0f)));  // 0.1 s: 6.4 steps
    // A frame of four steps must move four times. The second such frame needs just three of its
    // steps, because the seventh gives 7 / 6.4 = 1.09 and ends the travel; the position is clamped
    // although the reported fraction is not.
    Tick(1, 4 * kFrame);
    EXPECT_EQ(progress.size(), 4u);
    Tick(1, 4 * kFrame);
    ASSERT_EQ(progress.size(), 7u);
    EXPECT_GT(progress.back(), 1.0f) << "the raw fraction of the last step";
    EXPECT_EQ(character->GetPosition(), start + Vector3(0.0f, 0.0f, 1.0f));
}

TEST_F(ExchangeableCharacterTest, AnOvershootingCurveIsClampedToTheSegment) {
    // Unclamped, these keys would put the character 2 * 0.6 = 1.2 m behind the start and 2 * 1.7 =
    // 3.4 m ahead of it on a 2 m travel.
    character->moveCurve = AnimationCurve({{0.0f, 0.0f}, {0.3f, -0.6f}, {0.6f, 1.7f}, {1.0f, 1.0f}});
    const Vector3 start = character->GetPosition();
    host->StartCoroutine(character->MoveTo(start + Vector3(2.0f, 0.0f, 0.0f)));
    float least = start.x;
    float most = start.x;
    for (int i = 0; i < 20; ++i) {
        Tick();
        least = std::min(least, character->GetPosition().x);
        most = std::max(most, character->GetPosition().x);
    }
    EXPECT_EQ(least, start.x);
    EXPECT_EQ(most, start.x + 2.0f);
}

TEST_F(ExchangeableCharacterTest, AnExchangeTakesControlAwayUntilItsFinishEnds) {
    // The exchange has to work with no MoveProgress listener attached.
    character->MoveProgress.Remove(static_cast<const void*>(this));
    auto prop = MakeProp({5.0f, 1.0f, 0.0f});
    auto operation = StartExchange(prop);
    // Control is gone as soon as Start returns, before any frame has passed.
    EXPECT_TRUE(HasNoControl());
    EXPECT_TRUE(character->IsExchanging());
    Tick(10);
    ASSERT_EQ(operation->State(), ExchangeOperationState::Running);
    EXPECT_TRUE(HasNoControl()) << "while travelling";
    for (int i = 0; i < 100 && operation->State() == ExchangeOperationState::Running; ++i) {
        Tick();
    }
    ASSERT_EQ(operation->State(), ExchangeOperationState::Completed);
    EXPECT_TRUE(HasControl());
    // Only x is compared, since the heights after an exchange depend on the two shapes'
    // undersides.
    EXPECT_NEAR(character->GetPosition().x, 5.0f, 1e-4f);
    EXPECT_NEAR(prop->GetPosition().x, 0.0f, 1e-4f);
}

TEST_F(ExchangeableCharacterTest, ACancelDuringTheTravelGivesControlBackOnlyAfterItEnds) {
    auto prop = MakeProp({10.0f, 1.0f, 0.0f});
    // The target is worked out before the start with the rule the operation uses: the partner's
    // position plus its arrival offset minus the character's own.
    const Vector3 target = prop->GetPosition() + prop->ArrivalOffset() - character->ArrivalOffset();
    auto operation = StartExchange(prop);
    for (int i = 0; i < 100 && progress.size() < 10; ++i) {
        Tick();
    }
    ASSERT_EQ(progress.size(), 10u);
    operation->Cancel();
    // The exchanging flag falls at once while control stays away, because the character is still
    // being carried with its collider off.
    EXPECT_FALSE(character->IsExchanging());
    EXPECT_TRUE(HasNoControl());
    // Ten steps seen plus these 54 make 64, about the one second that ten metres take, so control
    // is checked at the very end of the travel.
    Tick(54);
    EXPECT_TRUE(HasNoControl()) << "still travelling";
    for (int i = 0; i < 20 && !HasControl(); ++i) {
        Tick();
    }
    EXPECT_TRUE(HasControl());
    EXPECT_NEAR(character->GetPosition().x, target.x, 1e-4f) << "the travel ran to its old target";
}

TEST_F(ExchangeableCharacterTest, APlayerKilledDuringAnExchangeGetsNoControlBack) {
    SoundBank::RegisterEvent("Play_Kill", 100);
    auto health = player->AddComponent<PlayerHealth>();
    health->killSound = SoundEvent("Play_Kill");
    // Both endings, completed and cancelled, would normally hand control back, so each is tried
    // with a dead player.
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        // The same player serves both passes; health and control are put back because the previous
        // pass left it dead and without control.
        health->state = HealthState::Full;
        character->EnableControl();
        auto operation = StartExchange(MakeProp({3.0f, 1.0f, 3.0f}));
        Tick(3);
        PlayerHealth::Kill(DeathCause::Killed);
        if (cancel) {
            operation->Cancel();
        }
        Tick(60);
        EXPECT_NE(operation->State(), ExchangeOperationState::Running);
        EXPECT_TRUE(HasNoControl());
    }
}

// The gameplay input is the whole game's: the next player needs what the dead one's exchange took.
TEST_F(ExchangeableCharacterTest, ADeadPlayerThatGoesGivesBackTheGameplayInputButNoControl) {
    SoundBank::RegisterEvent("Play_Kill", 100);
    auto health = player->AddComponent<PlayerHealth>();
    health->killSound = SoundEvent("Play_Kill");
    // The dead player can go in two ways, by deactivating its object or by disabling the
    // component, and both must release the input.
    for (const bool deactivated : {false, true}) {
        SCOPED_TRACE(deactivated);
        health->state = HealthState::Full;
        player->SetActive(true);
        character->SetEnabled(true);
        character->EnableControl();
        auto operation = StartExchange(MakeProp({3.0f, 1.0f, 3.0f}));
        Tick(3);
        PlayerHealth::Kill(DeathCause::Killed);
        // The exchange is over by now and control is still held, so it is the departure below that
        // releases the input.
        Tick(60);
        ASSERT_TRUE(HasNoControl());
        if (deactivated) {
            player->SetActive(false);
        } else {
            character->SetEnabled(false);
        }
        // Here the three parts differ on purpose: the jump action is shared and comes back, while
        // the mover and collider belong to the dead player and stay off. HasControl and
        // HasNoControl would both be false, hence the separate checks.
        EXPECT_TRUE(Action("Jump")->enabled());
        EXPECT_FALSE(mover->movementEnabled);
        EXPECT_FALSE(character->colliders.front()->enabled());
        EXPECT_FALSE(character->HoldsControl());
    }
}

// Distance divided by such a speed gives no usable duration, so the character jumps to the target
// at the next physics step, reports no progress and warns once per travel.
TEST_F(ExchangeableCharacterTest, ANonPositiveSpeedMovesAtTheNextStepWithOneWarning) {
    for (const float speed : {0.0f, -4.0f}) {
        SCOPED_TRACE(speed);
        log().Clear();
        progress.clear();
        character->moveSpeed = speed;
        const Vector3 target = character->GetPosition() + Vector3(3.0f, 0.0f, 0.0f);
        auto travel = host->StartCoroutine(character->MoveTo(target));
        EXPECT_NE(character->GetPosition(), target) << "not before a physics step";
        Tick();
        EXPECT_EQ(character->GetPosition(), target);
        Tick(3);
        EXPECT_FALSE(travel.IsRunning());
        EXPECT_TRUE(progress.empty());
        EXPECT_EQ(log().Count(LogType::Warning), 1);
        EXPECT_TRUE(log().Contains(LogType::Warning, ExchangeableCharacter::kNonPositiveSpeedWarning));
    }
}

}  // namespace
}  // namespace corvane
