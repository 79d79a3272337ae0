/*
 * Checks how the player's health drains, waits, refills and ends, and what it announces on the
 * way. Damage arrives either from a DamageZone that sensors target, once per frame, or from direct
 * calls to the static Damage and Kill; a state then moves from Full through Hit, Delay and
 * Regenerate back to Full, or to Dead. Recorders on the static events keep the reported values,
 * which are fractions of full health, and the causes of death. A default tick lasts 1/64 s, so
 * many expected amounts are exact in binary and are compared without tolerance.
 */
#include "player/health/PlayerHealth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <tuple>

#include "platform/core/ScriptableObject.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "platform/store/StoreTestView.h"
#include "player/health/DamageZone.h"
#include "player/health/KillTrigger.h"
#include "player/health/PlayerKiller.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane {
namespace {

using namespace corvane::platform;

// The player's harm sources and its health on one object; the zone updates before the health in each frame.
class PlayerHealthTest : public testing::EngineFixture {
protected:
    PlayerHealthTest() {
        SoundBank::RegisterEvent("Play_Kill", 100);
        SoundBank::RegisterEvent("Play_Depleted", 100);
        player = MakeObject("Player");
        zone = player->AddComponent<DamageZone>();
        zone->aimPoint = player->transform();
        killTrigger = player->AddComponent<KillTrigger>();
        health = player->AddComponent<PlayerHealth>();
        health->killSound = SoundEvent("Play_Kill");
        health->depletedSound = SoundEvent("Play_Depleted");
        health->deathAchievement = ScriptableObject::CreateInstance<Achievement>("Died", "ACH_DIED");
        // Lets the components start. The recorders are member initializers and thus listen before
        // this body runs, so they catch the first announcement of full health.
        Tick();
    }

    std::vector<std::string> Sounds() const { return SoundTestView::PostedOn(player); }
    // The latest reported fraction, which can lie slightly outside 0 to 1, unlike the stored
    // health value.
    float LastValue() const { return std::get<0>(values.Last()); }

    // The blast receiver never looks at the explosive, so any object stands in for it.
    void Blast() {
        alignas(std::max_align_t) std::byte standIn[16]{};
        static_cast<IBlastReceiver&>(*killTrigger).OnBlast(*reinterpret_cast<ExplosiveObject*>(standIn));
    }

    Ref<GameObject> player;
    Ref<DamageZone> zone;
    Ref<KillTrigger> killTrigger;
    Ref<PlayerHealth> health;
    testing::EventRecorder<DeathCause> deaths{PlayerHealth::Died};
    testing::EventRecorder<float> values{PlayerHealth::ValueChanged};
};

TEST_F(PlayerHealthTest, ASensorAimingWithoutPauseKillsInHalfASecondOnce) {
    EXPECT_EQ(LastValue(), 1.0f) << "start announces full health";
    zone->OnTargeted();
    // Emptying 100 in half a second costs 200 / 64 = 3.125 a frame. After 31 frames 100 - 96.875 =
    // 3.125 is left, and the 32nd frame takes the rest.
    Tick(31);
    EXPECT_EQ(health->state, HealthState::Hit);
    EXPECT_EQ(health->value, 3.125f);
    EXPECT_TRUE(deaths.Calls().empty());
    Tick();
    EXPECT_EQ(health->state, HealthState::Dead);
    ASSERT_EQ(deaths.Count(), 1u);
    EXPECT_EQ(std::get<0>(deaths.Last()), DeathCause::Sensor);
    EXPECT_EQ(LastValue(), 0.0f);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Play_Depleted"});
    EXPECT_TRUE(StoreTestView::IsAchievementSet("ACH_DIED"));

    Tick(10);
    EXPECT_EQ(deaths.Count(), 1u) << "the dead take no more damage";
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(PlayerHealthTest, ALongFrameDrainsItsWholeShareAndMayReportBelowZero) {
    zone->OnTargeted();
    // 0.3 s at 200 a second takes 60 and leaves 40. The second such frame goes to -20, which is
    // reported as -0.2 before the final 0.
    Tick(1, 0.3f);
    EXPECT_NEAR(health->value, 40.0f, 1e-3f);
    Tick(1, 0.3f);
    EXPECT_EQ(health->state, HealthState::Dead);
    // Guards the index below: Count() - 2 is unsigned and would wrap round with fewer than two
    // entries.
    ASSERT_GE(values.Count(), 3u);
    EXPECT_NEAR(std::get<0>(values.Calls()[values.Count() - 2]), -0.2f, 1e-4f);
    EXPECT_EQ(LastValue(), 0.0f);
}

TEST_F(PlayerHealthTest, TwoSensorsDrainAtTheRateOfOneUntilBothLetGo) {
    zone->OnTargeted();
    zone->OnTargeted();
    Tick(16);
    EXPECT_EQ(health->value, 50.0f);
    // One sensor is still aiming, so the drain goes on at the same rate: 8 frames of 3.125 take
    // another 25. The zone counts its sensors, so each OnTargeted needs its own OnUntargeted.
    zone->OnUntargeted();
    Tick(8);
    EXPECT_EQ(health->value, 25.0f);
    zone->OnUntargeted();
    EXPECT_FALSE(zone->IsTargeted());
    Tick();
    EXPECT_EQ(health->value, 25.0f);
    EXPECT_EQ(health->state, HealthState::Delay);
}

TEST_F(PlayerHealthTest, AfterDamageStopsItWaitsThenRefillsToFull) {
    zone->secondsToEmpty = 0.3125f;  // 5 per frame
    zone->OnTargeted();
    Tick(12);
    zone->OnUntargeted();
    EXPECT_EQ(health->value, 40.0f);
    // The first frame without damage just enters the wait. The 63 + 1 frames after it make up the
    // full second.
    Tick();
    EXPECT_EQ(health->state, HealthState::Delay);
    Tick(63);
    EXPECT_EQ(health->state, HealthState::Delay);
    Tick();
    EXPECT_EQ(health->state, HealthState::Regenerate);
    // The frame that ends the wait does not refill yet.
    EXPECT_EQ(health->value, 40.0f);
    // Refilling takes one second, or 1.5625 a frame: 38 frames give 40 + 59.375 = 99.375. The 39th
    // reaches 100.9375, which is reported as it is while the stored value is cut to 100.
    Tick(38);
    EXPECT_EQ(health->state, HealthState::Regenerate);
    Tick();
    EXPECT_EQ(health->state, HealthState::Full);
    EXPECT_EQ(health->value, 100.0f);
    EXPECT_FLOAT_EQ(LastValue(), 1.009375f) << "the last refill step reports past full";

    // Damage during the wait starts it over.
    zone->OnTargeted();
    Tick();
    zone->OnUntargeted();
    Tick(40);
    PlayerHealth::Damage(0.5f, DeathCause::Sensor);
    // Damage called between ticks still counts as a hit in the first frame. The second enters the
    // wait, and its timer has not been reduced yet.
    Tick(2);
    EXPECT_EQ(health->state, HealthState::Delay);
    EXPECT_EQ(health->timer, 1.0f) << "the wait starts over";
}

TEST_F(PlayerHealthTest, AWaitAndARefillTimeThatDifferEachTakeTheirOwnLength) {
    health->regenDelay = 0.25f;    // 16 frames
    health->regenDuration = 2.0f;  // 0.78125 a frame
    zone->secondsToEmpty = 0.3125f;
    zone->OnTargeted();
    Tick(12);
    zone->OnUntargeted();
    Tick();
    ASSERT_EQ(health->state, HealthState::Delay);
    // One frame short of the 16 that 0.25 s takes, counted after the frame that entered the wait.
    Tick(15);
    EXPECT_EQ(health->state, HealthState::Delay);
    Tick();
    EXPECT_EQ(health->state, HealthState::Regenerate);
    EXPECT_EQ(health->value, 40.0f);
    // 76 frames of 0.78125 add 59.375 to the 40 that were left; one more passes 100.
    Tick(76);
    EXPECT_EQ(health->state, HealthState::Regenerate);
    EXPECT_EQ(health->value, 99.375f);
    Tick();
    EXPECT_EQ(health->state, HealthState::Full);
}

TEST_F(PlayerHealthTest, LongFramesCrossTheWaitAndTheRefillWithoutLeavingTheRange) {
    zone->OnTargeted();
    Tick(1, 0.3f);
    zone->OnUntargeted();
    Tick(1, 0.3f);
    ASSERT_EQ(health->state, HealthState::Delay);
    // Three frames make 0.9 s of a one-second wait; the fourth brings it to 1.2 s and ends it.
    Tick(3, 0.3f);
    EXPECT_EQ(health->state, HealthState::Delay);
    Tick(1, 0.3f);
    EXPECT_EQ(health->state, HealthState::Regenerate);
    // Each frame refills 30, so 40 goes to 70 and then to 100. The third frame covers a sum that
    // rounding leaves just short of full.
    Tick(3, 0.3f);
    EXPECT_EQ(health->state, HealthState::Full);
    EXPECT_EQ(health->value, 100.0f);
    EXPECT_GE(LastValue(), 1.0f);
}

TEST_F(PlayerHealthTest, KillsAndBlastsEndTheHealthOnceWithTheirCauses) {
    EXPECT_TRUE(killTrigger->IsCountingDown());
    killTrigger->blastTimeLeft = 0.75f;
    EXPECT_EQ(killTrigger->TimeLeft(), 0.75f);

    Blast();
    ASSERT_EQ(deaths.Count(), 1u);
    EXPECT_EQ(std::get<0>(deaths.Last()), DeathCause::Explosion) << "even at full health";
    // A kill plays its own sound and not the one for drained health.
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Play_Kill"});

    MakeComponent<PlayerKiller>("Killer")->Kill();
    Blast();
    // A drain time of zero would empty a living player at once; on a dead one it must raise no
    // second death.
    PlayerHealth::Damage(0.0f, DeathCause::Sensor);
    EXPECT_EQ(deaths.Count(), 1u);
    EXPECT_EQ(Sounds().size(), 1u);
}

TEST_F(PlayerHealthTest, APlacedKillerKillsWithItsOwnCause) {
    // The killer sits on an object of its own and holds no reference to the health, which it
    // reaches through the static operation.
    MakeComponent<PlayerKiller>("Killer")->Kill();
    ASSERT_EQ(deaths.Count(), 1u);
    EXPECT_EQ(std::get<0>(deaths.Last()), DeathCause::Killed);
    EXPECT_EQ(health->value, 0.0f);
}

TEST_F(PlayerHealthTest, WithoutADeathAchievementThePlayerStillDiesAndAnnouncesIt) {
    health->deathAchievement = nullptr;
    PlayerHealth::Kill(DeathCause::Killed);
    EXPECT_EQ(health->state, HealthState::Dead);
    EXPECT_EQ(deaths.Count(), 1u);
    EXPECT_TRUE(StoreTestView::SetAchievementCalls().empty());
}

TEST_F(PlayerHealthTest, NonPositiveDrainTimesEmptyTheHealthAtOnce) {
    // The smallest positive time divides 100 into an infinite rate.
    for (const float seconds :
         {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::denorm_min()}) {
        SCOPED_TRACE(seconds);
        // The previous pass ended in death, and the dead take no damage, so state and value are
        // put back by hand.
        health->state = HealthState::Full;
        health->value = 100.0f;
        deaths.Clear();
        values.Clear();
        PlayerHealth::Damage(seconds, DeathCause::Sensor);
        EXPECT_EQ(health->value, 0.0f);
        ASSERT_EQ(deaths.Count(), 1u);
        // Each record is a tuple with one element. Checking the whole list catches a NaN or a
        // negative infinity reported on the way to zero.
        for (const auto& [value] : values.Calls()) {
            EXPECT_EQ(value, 0.0f);
        }
    }
}

TEST_F(PlayerHealthTest, ANonPositiveRefillTimeRefillsAtOnce) {
    for (const float seconds : {0.0f, std::numeric_limits<float>::denorm_min()}) {
        SCOPED_TRACE(seconds);
        health->regenDuration = seconds;
        health->regenDelay = 0.0f;
        PlayerHealth::Damage(0.5f, DeathCause::Sensor);
        // Four frames, one for each stage: hit, wait, refill, full. Ending at Full also lets the
        // next pass start from full health.
        Tick(4);
        EXPECT_EQ(health->state, HealthState::Full);
        EXPECT_EQ(health->value, 100.0f);
        for (const auto& [value] : values.Calls()) {
            EXPECT_TRUE(std::isfinite(value));
        }
    }
}

TEST_F(PlayerHealthTest, APausedFrameNeitherDrainsNorRefillsEvenAtAnInfiniteRate) {
    const float instant = std::numeric_limits<float>::denorm_min();
    health->regenDuration = instant;
    health->regenDelay = 0.0f;
    PlayerHealth::Damage(0.5f, DeathCause::Sensor);
    Tick(3);
    ASSERT_EQ(health->state, HealthState::Regenerate);
    const float hurt = health->value;
    // In floating point, zero times infinity is NaN, so a frame of no length has to be handled
    // before the rate is multiplied in.
    Tick(1, 0.0f);
    EXPECT_EQ(health->value, hurt) << "a zero frame times an infinite rate is no NaN";
    // Damage uses the length of the current frame, which is still zero after the paused tick, so
    // even an instant drain takes nothing.
    PlayerHealth::Damage(instant, DeathCause::Sensor);
    EXPECT_EQ(health->value, hurt);
    EXPECT_NE(health->state, HealthState::Dead);

    // An ordinary tick makes the frame length positive again, and the same call now kills.
    Tick();
    PlayerHealth::Damage(instant, DeathCause::Sensor);
    EXPECT_EQ(health->state, HealthState::Dead);
    for (const auto& [value] : values.Calls()) {
        EXPECT_TRUE(std::isfinite(value));
    }
}

TEST_F(PlayerHealthTest, TheDamageZoneIsAlwaysATargetAimedAtItsPoint) {
    auto point = MakeObject("Aim Point");
    point->transform()->SetPosition({0.0f, 1.6f, 2.0f});
    zone->aimPoint = point->transform();
    EXPECT_TRUE(zone->CanBeTargeted());
    // The zone reports the world position of the assigned point, not that of the player it sits
    // on.
    EXPECT_EQ(zone->AimPoint(), Vector3(0.0f, 1.6f, 2.0f));
    EXPECT_FALSE(zone->IsTargeted());
}

TEST_F(PlayerHealthTest, TheStaticOperationsNeedALiveHealth) {
    // The static operations act on the live instance. Without one they throw, so a caller has to
    // make sure that a player exists.
    Object::DestroyImmediate(health.Get());
    EXPECT_THROW(PlayerHealth::Kill(DeathCause::Killed), NullReferenceError);
    EXPECT_THROW(PlayerHealth::Damage(0.5f, DeathCause::Sensor), NullReferenceError);
}

}  // namespace
}  // namespace corvane
