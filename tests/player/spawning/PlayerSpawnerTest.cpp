/*
 * Checks how PlayerSpawner turns a tagged spawn point and three prefabs into a player, a camera
 * rig and an exchange system. The fixture builds the prefabs and a configured spawner before each
 * test. A test then adds its spawn points, passes a LevelStarted message to Spawn and reads the
 * new objects back from that same message. The checks cover where the parts stand, which
 * references they hold to one another, a shot fired by a pad press, the choice among several spawn
 * points and scenes, and the exception when there is no spawn point.
 */
#include "player/spawning/PlayerSpawner.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/input/InputDriver.h"
#include "platform/physics/BoxCollider.h"
#include "tests/foundation/input/InputServiceFixture.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/player/spawning/SpawnerPrefabs.h"

namespace corvane::testing {
namespace {

using namespace platform;

class PlayerSpawnerTest : public InputServiceFixture {
protected:
    // Member initialisers run before this body, so the prefabs and the spawner already exist when
    // the input services are made.
    PlayerSpawnerTest() { MakeServices(); }

    // Only "players" is compared; any other text counts camera looks and exchange managers
    // together. The search does not find prefabs, otherwise the zero counts expected without a
    // spawn point could not hold while the fixture keeps its prefabs.
    int Count(const char* what) {
        if (std::string(what) == "players") {
            return static_cast<int>(engine().FindObjectsOfType<PlayerMover>().size());
        }
        return static_cast<int>(engine().FindObjectsOfType<CameraLook>().size() +
                                engine().FindObjectsOfType<ExchangeManager>().size());
    }

    SpawnerPrefabs prefabs;
    // Must stay declared after prefabs: members are initialised in declaration order, and this
    // initialiser calls into prefabs.
    Ref<PlayerSpawner> spawner = prefabs.MakeSpawner();
};

TEST_F(PlayerSpawnerTest, SpawnPlacesPlayerAndRigAtTheSpawnPointAndWiresThemWithoutSearching) {
    prefabs.MakeSpawnPoint("Spawn", {3, 0, 4}, 90.0f);
    LevelStarted message(2);
    spawner->Spawn(message);

    ASSERT_TRUE(message.Player);
    EXPECT_EQ(message.LevelIndex, 2);
    EXPECT_EQ(message.Player->transform()->position(), Vector3(3, 0, 4));
    EXPECT_TRUE(message.PlayerMover == message.Player->GetComponent<PlayerMover>());
    const Ref<CameraLook> rig = message.CameraLook;
    ASSERT_TRUE(rig);
    // The spawn point's y of 0 plus the camera target's local height of 0.6 gives 0.6, so the rig
    // stands at the target and not at the player's origin.
    EXPECT_EQ(rig->transform()->position(), Vector3(3, 0.6f, 4));
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(rig->Yaw(), 90.0f, 1e-3f) << "the look starts from the follow target's yaw";
    EXPECT_TRUE(rig->followTarget == message.PlayerMover->cameraTarget);
    EXPECT_TRUE(message.PlayerMover->cameraLook == rig);
    EXPECT_TRUE(message.PlayerMover->initialized);
    EXPECT_EQ(message.PlayerMover->coyoteTimer, message.PlayerMover->coyoteTime);

    const Ref<Exchanger> exchanger = message.Player->GetComponent<Exchanger>();
    EXPECT_TRUE(exchanger->isInitialized());
    ASSERT_TRUE(message.Selection);
    ASSERT_TRUE(message.RuleSet);
    EXPECT_TRUE(message.Selection->gameObject() == message.RuleSet->gameObject());
    // NotBusyRule on the exchange system prefab is the one rule counted here, so another add rule
    // on that prefab would change this number.
    EXPECT_EQ(message.Selection->addRules.Count(), 1u) << "the system's rule components were collected";
    EXPECT_TRUE(rig->GetComponent<ZapEffect>()->exchanger() == exchanger);
    const Ref<BodyStateVisual> body = rig->GetComponent<BodyStateVisual>();
    EXPECT_TRUE(BodyStateVisual::Current() == body);
    EXPECT_TRUE(body->Exchanger == exchanger);
    EXPECT_TRUE(body->Selection == message.Selection);
    EXPECT_TRUE(message.Player->GetComponent<Grabber>()->cameraLook() == rig);
    EXPECT_TRUE(message.Player->GetComponent<HoverInteractor>()->cameraLook() == rig);
    EXPECT_TRUE(rig->GetComponent<CrosshairTint>()->exchanger == exchanger);
    const Ref<PlayerAnimatorHooks> hooks = rig->GetComponent<PlayerAnimatorHooks>();
    EXPECT_TRUE(hooks->exchanger == exchanger);
    EXPECT_TRUE(hooks->grabber == message.Player->GetComponent<Grabber>());
    EXPECT_TRUE(hooks->exchangeManager == message.Selection->GetComponent<ExchangeManager>());
    EXPECT_EQ(rig->transform()->localScale(), Vector3::one()) << "the arms are not mirrored";
}

TEST_F(PlayerSpawnerTest, TheSpawnedToolAimsAlongTheRigAndItsEffectsFollowIt) {
    prefabs.MakeSpawnPoint("Spawn", {0, 0, 0}, 90.0f);
    LevelStarted message;
    spawner->Spawn(message);
    auto crate = MakeObject("Crate");
    // A yaw of 90 degrees turns forward from +z to +x, and the rig stands at height 0.6, so its
    // aim runs from (0, 0.6, 0) to the crate's centre at (6, 0.6, 0).
    crate->transform()->SetPosition({6, 0.6f, 0});
    crate->AddComponent<BoxCollider>();
    auto exchangeable = crate->AddComponent<TestExchangeable>();
    Tick();

    InputDriver::Press(Pad("leftTrigger"));
    Tick();
    EXPECT_TRUE(message.Selection->Contains(exchangeable)) << "marked along the rig's aim, +x after the turn";
    // The rig prefab has no child objects of its own, so a single child can only come from the
    // shot.
    EXPECT_EQ(message.CameraLook->transform()->childCount(), 1) << "one beam under the rig";
    EXPECT_TRUE(message.CameraLook->GetComponent<Animator>()->GetBool(
        message.CameraLook->GetComponent<PlayerAnimatorHooks>()->fireHash))
        << "the hooks heard the shot";
    EXPECT_EQ(log().Count(LogType::Exception), 0);
}

TEST_F(PlayerSpawnerTest, TheFirstActiveTaggedObjectIsTheSpawnPointAndTheActivatedSceneGoesFirst) {
    auto untagged = MakeObject("Untagged");
    untagged->AddComponent<TagSet>();  // no list at all
    auto other = MakeObject("Other");
    other->AddComponent<TagSet>()->Add(ScriptableObject::CreateInstance<Tag>("Other"));
    // Made before First, so it would win by order if inactive objects were considered.
    auto hidden = prefabs.MakeSpawnPoint("Hidden", {9, 0, 9});
    hidden->SetActive(false);
    auto first = prefabs.MakeSpawnPoint("First", {1, 0, 0});
    prefabs.MakeSpawnPoint("Second", {2, 0, 0});
    EXPECT_TRUE(spawner->FindSpawnPoint() == first->transform());

    // The callback runs during the load, so its spawn point belongs to the level although
    // MakeSpawnPoint is given no scene.
    ContentCatalog::Current().AddScene("Level", [this](Scene) { prefabs.MakeSpawnPoint("Level Spawn", {5, 0, 0}); });
    const Scene level = SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    ASSERT_TRUE(level.IsValid());
    EXPECT_EQ(spawner->FindSpawnPoint(level)->gameObject()->name(), "Level Spawn");
    EXPECT_TRUE(spawner->FindSpawnPoint() == first->transform()) << "all scenes, in load order";
    EXPECT_TRUE(spawner->FindSpawnPoint(SceneManager::GetActiveScene()) == first->transform());

    LevelStarted message;
    // The player lands at x 5 from the level's point and not at x 1 from First, so the scene
    // argument outranks load order.
    spawner->Spawn(message, level);
    EXPECT_EQ(message.Player->transform()->position(), Vector3(5, 0, 0));
}

TEST_F(PlayerSpawnerTest, WithoutASpawnPointNothingIsCreated) {
    LevelStarted message;
    try {
        spawner->Spawn(message);
        // FAIL returns from the test, so the checks after the catch block run only once the
        // exception was caught.
        FAIL() << "no exception";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), PlayerSpawner::kNoSpawnPointError);
    }
    EXPECT_FALSE(message.Player);
    EXPECT_EQ(Count("players"), 0);
    EXPECT_EQ(Count("rigs and systems"), 0);
}

}  // namespace
}  // namespace corvane::testing
