/*
 * Gives level tests a running demo that they steer themselves. The constructor builds the content,
 * switches off the scripted input and adds a keyboard and a mouse; LoadLevel then brings up a
 * level, and the helpers press controls, place a pillar and check that the player responds. Input
 * and loading only take effect as frames are ticked, so the helpers mix presses with waits.
 */
#pragma once

#include <algorithm>
#include <memory>

#include "foundation/levels/LevelApi.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/LevelKit.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"
#include "platform/system/Application.h"
#include "player/exchange/ExchangeableCharacter.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/movement/PlayerMover.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// The demo without its scripted players, in its second level, with a keyboard and a mouse of the test's own.
class DemoLevelFixture : public EngineFixture {
protected:
    DemoLevelFixture() {
        // Set before the content is built, so that the demo reads and writes its save in the
        // test's own data folder.
        platform::Application::SetPersistentDataPath(dataPath().string());
        demo::BuildDemoContent(engine());
        TickSeconds(0.5f);
        for (const char* scripted : {"Scripted Menu Input", "Scripted Player"}) {
            for (const auto& object : engine().FindObjectsOfType<platform::Transform>()) {
                // Only root objects count, so a child that happens to share the name stays active.
                if (object->name() == scripted && object->parent() == nullptr) {
                    object->gameObject()->SetActive(false);
                }
            }
        }
        keyboard = platform::InputSystem::AddDevice<platform::Keyboard>();
        mouse = platform::InputSystem::AddDevice<platform::Mouse>();
    }

    // Loads a level (the second by default) and waits until its player stands.
    void LoadLevel(const char* scene = demo::kSecondLevelScene) {
        // A failed assertion here leaves only this function; the calling test carries on.
        ASSERT_TRUE(LevelApi::LoadLevel(LevelApi::FindLevel(scene)));
        TickSeconds(3.0f);
        ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), scene);
        ASSERT_TRUE(Player());
    }

    static platform::Ref<ExchangeableCharacter> Player() {
        return platform::Engine::Current().FindObjectOfType<ExchangeableCharacter>();
    }
    // Needs a player in the scene, because the result of the lookup is used without a check.
    static bool ControlTaken() { return !Player()->playerMover->movementEnabled; }

    // A pillar ahead of the spawn point, as the first level has, in the active scene.
    static platform::Ref<ExchangeableObject> MakePillar(float z = 4.0f) {
        auto pillar = demo::MakeProp("Test Pillar", {0.0f, 1.25f, z}, {1.0f, 2.5f, 1.0f});
        pillar->gameObject()->SetActive(true);
        return pillar;
    }

    static void Tap(platform::InputControl& control) {
        platform::InputDriver::Press(control);
        // The release is scheduled two frames ahead, so a tap made at frame 100 ends at frame 102.
        // The caller has to tick for the press to be seen and released.
        platform::InputDriver::Release(control, platform::Time::frameCount() + 2);
    }
    void Fire() { Tap(mouse->GetChildControl("leftButton")); }

    // The player walks forward, jumps and fires the exchange tool.
    void ExpectPlayerInControl() {
        const platform::Ref<ExchangeableCharacter> player = Player();
        ASSERT_TRUE(player);
        const platform::Vector3 start = player->transform()->position();
        // Walking is measured along z, so the player must be facing that way, as after a fresh
        // load.
        platform::InputDriver::Press(keyboard->GetChildControl("w"));
        TickSeconds(0.5f);
        platform::InputDriver::Release(keyboard->GetChildControl("w"));
        TickSeconds(0.2f);
        EXPECT_GT(player->transform()->position().z, start.z + 0.5f) << "walks";

        const float ground = player->transform()->position().y;
        float highest = ground;
        Tap(keyboard->GetChildControl("space"));
        // Keeps the highest point of 30 frames, since the player may already be falling when the
        // loop ends.
        for (int i = 0; i < 30; ++i) {
            Tick();
            highest = std::max(highest, player->transform()->position().y);
        }
        EXPECT_GT(highest, ground + 0.3f) << "jumps";
        TickSeconds(1.0f);

        // Placed relative to where the walk ended: from z 3 the pillar stands at z 8. Its x is 0,
        // so the player must not have drifted far sideways.
        MakePillar(player->transform()->position().z + 5.0f);
        Tick();
        Fire();
        // Sampled soon after the shot, while the exchange still holds the controls; the longer
        // wait below lets it finish.
        TickSeconds(0.1f);
        EXPECT_TRUE(ControlTaken()) << "fires: the exchange with the pillar began";
        TickSeconds(3.0f);
        EXPECT_FALSE(ControlTaken()) << "the exchange ended";
    }

    std::shared_ptr<platform::Keyboard> keyboard;
    std::shared_ptr<platform::Mouse> mouse;
};

}  // namespace corvane::testing
