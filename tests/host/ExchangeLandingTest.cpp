#include <gtest/gtest.h>

#include "host/demo/LevelKit.h"
#include "player/camera/CameraLook.h"
#include "tests/host/DemoLevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

using ExchangeLandingTest = DemoLevelFixture;

// Each underside lands where the other's was: both stand on the floor (y = 0) at each other's places.
TEST_F(ExchangeLandingTest, ThePlayerAndACrateExchangedThroughTheInputBothRestOnTheFloor) {
    LoadLevel();
    const Ref<ExchangeableObject> crate = demo::MakeProp("Test Crate", {0.0f, 0.4f, 3.0f}, {0.8f, 0.8f, 0.8f});
    crate->gameObject()->SetActive(true);
    const Ref<ExchangeableCharacter> player = Player();
    const auto underside = [](const Ref<ExchangeableObject>& object) { return object->bodyCollider->bounds().min().y; };
    // The character kit keeps the capsule a skin's width above what it stands on.
    const float playerRest = underside(player);
    const float crateRest = underside(crate);
    ASSERT_NEAR(playerRest, 0.0f, 0.011f);
    ASSERT_NEAR(crateRest, 0.0f, 0.001f);
    const float playerZ = player->GetPosition().z;
    // Looking down at it from the eyes 1.6 m up.
    engine().FindObjectOfType<CameraLook>()->SetPitch(22.0f);
    TickSeconds(0.5f);

    Fire();
    Tick();
    ASSERT_TRUE(ControlTaken());
    // Measured as the exchange ends, before gravity or the character kit could hide a wrong landing.
    for (int frame = 0; frame < 600 && ControlTaken(); ++frame) {
        Tick();
    }
    ASSERT_FALSE(ControlTaken());
    ASSERT_TRUE(log().Contains(LogType::Log, "[Exchange] Starting 'Player(Clone)' and 'Test Crate'."));
    EXPECT_NEAR(player->GetPosition().z, 3.0f, 0.01f);
    EXPECT_NEAR(crate->GetPosition().z, playerZ, 0.01f);
    // Both on the floor: each underside within the skin's width of where the other's was.
    EXPECT_NEAR(underside(player), crateRest, 0.011f);
    EXPECT_NEAR(underside(crate), playerRest, 0.011f);
    EXPECT_NEAR(underside(player), underside(crate), 0.01f);
}

}  // namespace
}  // namespace corvane::testing
