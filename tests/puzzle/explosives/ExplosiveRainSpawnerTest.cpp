/*
 * Drives a spawner that drops waves of timed explosives over a box area and checks how many exist
 * after a given game time. A helper builds the spawner without random spread in its intervals or
 * wave size, so the counts are exact. Time moves just when a test ticks the engine, and StartRain
 * makes its first wave before it returns. Other tests cover the choice of prefab and of spawn
 * point, and rains that are stopped, that fail or that lose their spawner.
 */
#include "puzzle/explosives/ExplosiveRainSpawner.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "tests/puzzle/explosives/ExplosiveFixture.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using platform::BoxCollider;
using platform::GameObject;
using platform::LogType;
using platform::Ref;
using platform::Vector3;

class ExplosiveRainSpawnerTest : public ExplosiveFixture {
protected:
    // The fixed seed makes the random draws repeat from run to run. The area is 10 wide in x and z
    // around the origin, which is where the bound of 5 in the tests comes from.
    ExplosiveRainSpawnerTest() {
        platform::Random::InitState(7);
        area = MakeWall(Vector3(0, 0, 0), Vector3(10, 1, 10));
        area->SetIsTrigger(true);
        area->gameObject()->SetLayer(3);
        bomb = MakePrefab("Bomb");
    }

    // CreatePrefab makes a template that Spawned() does not count: after a first wave of two it
    // gives 2, not 3.
    Ref<TimedExplosive> MakePrefab(const std::string& name) {
        auto object = GameObject::CreatePrefab(name);
        auto prefab = object->AddComponent<TimedExplosive>();
        prefab->TickSound = platform::SoundEvent(kTick);
        prefab->StartSound = platform::SoundEvent(kStart);
        prefab->CountdownParameter = platform::SoundRtpc(kCountdown);
        return prefab;
    }

    // A spawner of steady waves: `perWave` explosives, one wave a second, three waves a cycle, five seconds
    // between cycles, with fuses too long to end during a test.
    Ref<ExplosiveRainSpawner> MakeSpawner(int perWave = 2) {
        auto object = MakeObject("Spawner");
        // The object stays inactive while the fields are set, because Awake checks the wave bounds
        // and sums the weights. On an active object the component would wake with its defaults.
        object->SetActive(false);
        object->transform()->SetPosition(Vector3(0, 50, 0));
        auto spawner = object->AddComponent<ExplosiveRainSpawner>();
        spawner->Prefabs = {{bomb, 1.0f}};
        spawner->Area = area;
        spawner->FuseSeconds = 100.0f;
        // Equal bounds fix the size of a wave.
        spawner->MinPerWave = perWave;
        spawner->MaxPerWave = perWave;
        spawner->WavesPerCycle = 3;
        spawner->WaveIntervalSpread = 0.0f;
        spawner->CycleIntervalSpread = 0.0f;
        spawner->NearPlayerChance = 0.0f;
        object->SetActive(true);
        return spawner;
    }

    int Spawned() { return static_cast<int>(engine().FindObjectsOfType<TimedExplosive>().size()); }

    Ref<BoxCollider> area;
    Ref<TimedExplosive> bomb;
};

// Max is raised to Min when it lies below it, and a negative Min becomes 0: {5, 2} gives {5, 5}
// and {-1, 3} gives {0, 3}. The weights add up to 1.5 + 2.0 = 3.5.
TEST_F(ExplosiveRainSpawnerTest, AwakeOrdersTheWaveBoundsAndSumsTheWeights) {
    struct Case {
        int min, max, expectedMin, expectedMax;
    };
    for (const Case c : {Case{5, 2, 5, 5}, Case{-1, 3, 0, 3}, Case{1, 3, 1, 3}}) {
        auto object = MakeObject("Spawner");
        object->SetActive(false);
        auto spawner = object->AddComponent<ExplosiveRainSpawner>();
        spawner->MinPerWave = c.min;
        spawner->MaxPerWave = c.max;
        spawner->Prefabs = {{bomb, 1.5f}, {bomb, 2.0f}};
        object->SetActive(true);
        EXPECT_EQ(spawner->MinPerWave, c.expectedMin);
        EXPECT_EQ(spawner->MaxPerWave, c.expectedMax);
        EXPECT_FLOAT_EQ(spawner->TotalWeight(), 3.5f);
    }
}

TEST_F(ExplosiveRainSpawnerTest, ThePrefabChoiceTakesTheFirstEntryWhoseRunningWeightReachesTheDraw) {
    auto spawner = MakeSpawner();
    auto other = MakePrefab("Other");
    auto third = MakePrefab("Third");
    // The running weights are 1, 1 and 4. A draw of exactly 1.0 still belongs to bomb, 1.5 passes
    // over the weightless middle entry, and 4.0, the whole sum, still belongs to third.
    spawner->Prefabs = {{bomb, 1.0f}, {other, 0.0f}, {third, 3.0f}};
    EXPECT_EQ(spawner->ChoosePrefab(0.0f), bomb);
    EXPECT_EQ(spawner->ChoosePrefab(1.0f), bomb);
    EXPECT_EQ(spawner->ChoosePrefab(1.5f), third);
    EXPECT_EQ(spawner->ChoosePrefab(4.0f), third);
    // A first entry of weight 0 is taken at a draw of exactly 0, since 0 reaches 0. A draw of 2.5
    // lies beyond the sum of 2 and gives null with the logged error.
    spawner->Prefabs = {{bomb, 0.0f}, {other, 2.0f}};
    EXPECT_EQ(spawner->ChoosePrefab(0.0f), bomb);
    EXPECT_EQ(spawner->ChoosePrefab(0.01f), other);
    EXPECT_FALSE(log().Contains(LogType::Error, ExplosiveRainSpawner::kNoPrefabError));
    EXPECT_FALSE(spawner->ChoosePrefab(2.5f));
    EXPECT_TRUE(log().Contains(LogType::Error, ExplosiveRainSpawner::kNoPrefabError));
}

TEST_F(ExplosiveRainSpawnerTest, ACycleMakesItsWavesASecondApartAndTheNextCycleFollowsAfterItsInterval) {
    auto spawner = MakeSpawner();
    spawner->StartRain();
    // No frame has passed since StartRain, so the wave is already there and its fuses still read
    // the full 100 s.
    EXPECT_EQ(Spawned(), 2);
    for (const auto& explosive : engine().FindObjectsOfType<TimedExplosive>()) {
        EXPECT_TRUE(explosive->Ticking());
        EXPECT_FLOAT_EQ(explosive->TimeLeft(), 100.0f);
        EXPECT_LE(std::abs(explosive->transform()->position().x), 5.0f);
    }
    TickSeconds(1.0f);
    EXPECT_EQ(Spawned(), 4);
    TickSeconds(1.0f);
    EXPECT_EQ(Spawned(), 6);
    // The last wave's wait, then the cycle's.
    TickSeconds(6.0f - kFrame);
    // The third wave came at 2 s. Its own wait of 1 s and the cycle's 5 s put the next one at 8 s,
    // so one frame earlier the count must still be 6.
    EXPECT_EQ(Spawned(), 6);
    Tick();
    EXPECT_EQ(Spawned(), 8);
}

// A wait of 1 s takes four frames of 0.3 s, and the 0.2 s beyond it are not carried over into the
// next wait.
TEST_F(ExplosiveRainSpawnerTest, LongFramesMakeOneWavePerEndedWait) {
    auto spawner = MakeSpawner(1);
    spawner->StartRain();
    Tick(1, 0.3f);
    Tick(3, 0.3f);  // 1.2 s: the second wave
    EXPECT_EQ(Spawned(), 2);
    Tick(4, 0.3f);  // 2.4 s: the third wave; each wait starts in the frame the last one ended
    EXPECT_EQ(Spawned(), 3);
    Tick(20, 0.3f);  // 8.4 s: the last wave's wait ended at 3.6 s, the cycle's ends at 8.6 s
    EXPECT_EQ(Spawned(), 3);
    // This frame reaches 8.7 s, the first time past the 8.6 s at which the cycle's wait ends.
    Tick(1, 0.3f);
    EXPECT_EQ(Spawned(), 4);
}

TEST_F(ExplosiveRainSpawnerTest, ARainStartedInsideAnUpdateMakesItsFirstWaveThere) {
    auto starter = MakeComponent<UpdateHook>("Starter");
    auto spawner = MakeSpawner(1);
    starter->action = [spawner] { spawner->StartRain(); };
    Tick();
    EXPECT_EQ(Spawned(), 1);
    TickSeconds(1.0f);
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(ExplosiveRainSpawnerTest, StoppingEndsTheLoopBeforeTheNextWaveAndARestartMakesANewOne) {
    auto spawner = MakeSpawner(1);
    spawner->Receive(true);
    spawner->Receive(false);
    // Receive(false) does not remove the loop at once. The loop stays until its wait is over and
    // then leaves without making a wave.
    EXPECT_TRUE(spawner->HasLoop());
    TickSeconds(10.0f);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(spawner->HasLoop());
    spawner->Receive(true);
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(ExplosiveRainSpawnerTest, AWaveWithoutAChosenPrefabSkipsItAndTheRainGoesOn) {
    auto spawner = MakeSpawner(1);
    spawner->Prefabs = {{bomb, 0.0f}};
    // A weight of 0 would still be chosen at a draw of 0. With -1 the running weight stays below
    // any draw from 0 up, so no entry is found.
    spawner->Prefabs.front().Weight = -1.0f;  // weights changed after the validation
    spawner->StartRain();
    TickSeconds(2.0f);
    EXPECT_EQ(Spawned(), 0);
    EXPECT_TRUE(log().Contains(LogType::Error, ExplosiveRainSpawner::kNoPrefabError));
    EXPECT_TRUE(spawner->HasLoop());
    spawner->Prefabs.front().Weight = 1.0f;
    // The waves of the first cycle fell due at 0, 1 and 2 s and the next one at 8 s, within the 10
    // s reached here.
    TickSeconds(8.0f);
    EXPECT_GT(Spawned(), 0);
}

TEST_F(ExplosiveRainSpawnerTest, ARainThatFailedOrWasDeactivatedCanStartAgain) {
    auto spawner = MakeSpawner(1);
    spawner->Area = nullptr;
    spawner->StartRain();
    // The exception ends up in the log and not with the caller. The failed loop is cleared as
    // well, which lets the next StartRain begin anew.
    EXPECT_TRUE(log().Contains(LogType::Exception, ""));
    EXPECT_FALSE(spawner->HasLoop());
    spawner->Area = area;
    spawner->StartRain();
    EXPECT_EQ(Spawned(), 1);

    spawner->gameObject()->SetActive(false);
    spawner->gameObject()->SetActive(true);
    // Reactivation does not resume the loop that the deactivation ended. It takes another
    // StartRain, whose first wave brings the count to 2.
    EXPECT_FALSE(spawner->HasLoop());
    spawner->StartRain();
    EXPECT_TRUE(spawner->HasLoop());
    EXPECT_EQ(Spawned(), 2);
}

TEST_F(ExplosiveRainSpawnerTest, APointNearThePlayerLiesAheadOfThePlayerOverTheArea) {
    auto spawner = MakeSpawner();
    spawner->NearPlayerChance = 1.0f;
    // A chance of 1 and a radius of 0 leave nothing random in the point near the player, so it can
    // be compared exactly: three units along z from the player and down at the area, (2, 0, 3).
    spawner->NearPlayerRadius = 0.0f;
    // Without a player the area rule is used, with no error.
    const Vector3 noPlayer = spawner->FindSpawnPoint();
    EXPECT_LE(std::abs(noPlayer.x), 5.0f);
    EXPECT_EQ(noPlayer.y, 0.0f);

    auto player = MakeObject("Player");
    player->transform()->SetPosition(Vector3(2, 1.7f, 0));
    LevelStarted message(0);
    message.Player = player;
    spawner->OnLevelStarted(message);
    const Vector3 near = spawner->FindSpawnPoint();
    EXPECT_NEAR(near.x, 2.0f, 1e-4f);
    EXPECT_NEAR(near.y, 0.0f, 1e-4f);
    EXPECT_NEAR(near.z, 3.0f, 1e-4f);

    // A player beside the area falls back to the area rule in the same call.
    player->transform()->SetPosition(Vector3(50, 0, 0));
    // Three units ahead of the player is now z = 3 at x = 50, far outside the area's half width of
    // 5.
    const Vector3 beside = spawner->FindSpawnPoint();
    EXPECT_LE(std::abs(beside.x), 5.0f);
    EXPECT_LE(std::abs(beside.z), 5.0f);

    // A player destroyed since the level start counts as none.
    platform::Object::DestroyImmediate(player);
    EXPECT_LE(std::abs(spawner->FindSpawnPoint().x), 5.0f);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(ExplosiveRainSpawnerTest, AnAreaReachingBeyondTheCastDistanceGivesTheSpawnersOwnPosition) {
    auto spawner = MakeSpawner();
    area->SetSize(Vector3(300, 1, 300));
    // The fallback is the place MakeSpawner gave the spawner, not a point on the area.
    EXPECT_EQ(spawner->FindSpawnPoint(), Vector3(0, 50, 0));
}

TEST_F(ExplosiveRainSpawnerTest, ADestroyedSpawnerMakesNothingMore) {
    auto spawner = MakeSpawner(1);
    spawner->StartRain();
    platform::Object::Destroy(spawner->gameObject());
    // Ten seconds span the second and third waves and the next cycle at 8 s, and none of them may
    // come. The explosive already made outlives its spawner.
    TickSeconds(10.0f);
    EXPECT_EQ(Spawned(), 1);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

}  // namespace
}  // namespace corvane::testing
