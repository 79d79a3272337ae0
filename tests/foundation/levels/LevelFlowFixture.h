#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "foundation/audio/AudioHost.h"
#include "foundation/save/SaveData.h"
#include "foundation/save/SaveManager.h"
#include "foundation/store/Achievement.h"
#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundBank.h"
#include "platform/system/JsonUtility.h"
#include "player/bodies/LockableBody.h"
#include "player/grab/Grabber.h"
#include "tests/foundation/levels/LevelFixture.h"

namespace corvane::testing {

// The level fixture with what the level's triggers react to: a player tag (the spawner's player prefab carries
// it), an entering player of its own (kept inactive, so nothing of it runs) with a grabber and a crate it can
// hold, the audio host beside the game's services, the sounds and the carry achievement.
class LevelFlowFixture : public LevelFixture {
protected:
    LevelFlowFixture() {
        platform::SoundBank::RegisterEvent("Play_Trigger", 100);
        platform::SoundBank::RegisterEvent("Play_Exit", 100);
        platform::SoundBank::RegisterEvent("Play_Ambience", platform::SoundBank::kEndless);
        platform::SoundBank::RegisterEvent("Stop_Ambience", 0);
        auto audio = MakeComponent<AudioHost>("Audio");
        audio->FirstStartEvent = audio->SecondStartEvent = platform::SoundEvent("Play_Ambience");
        audio->FirstStopEvent = audio->SecondStopEvent = platform::SoundEvent("Stop_Ambience");

        auto player = MakeObject("Player");
        player->SetActive(false);
        player->AddComponent<TagSet>()->Add(playerTag);
        playerCollider = player->AddComponent<platform::BoxCollider>();
        auto movement = player->AddComponent<platform::CharacterMovement>();
        grabber = player->AddComponent<Grabber>();
        grabber->characterMovement = movement;

        auto crateObject = MakeObject("Crate");
        crateObject->SetActive(false);
        crateObject->AddComponent<platform::Rigidbody>();
        crateObject->AddComponent<platform::BoxCollider>();
        crate = crateObject->AddComponent<LockableBody>();
        crate->layerTarget = crateObject;
        crateObject->SetActive(true);

        prefabs.player->AddComponent<TagSet>()->Add(playerTag);

        auto strangerObject = MakeObject("Stranger");
        strangerObject->SetActive(false);
        stranger = strangerObject->AddComponent<platform::BoxCollider>();
    }

    // What the save file holds (not the data in memory).
    static SaveData SavedData() {
        std::ifstream in(SaveManager::FilePath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return platform::JsonUtility::FromJson<SaveData>(text.str()).value();
    }

    SpawnerPrefabs prefabs;
    platform::Ref<Tag> playerTag = platform::ScriptableObject::CreateInstance<Tag>("Player");
    platform::Ref<Achievement> carryAchievement =
        platform::ScriptableObject::CreateInstance<Achievement>("Carried", "ACH_CARRIED");
    platform::Ref<platform::Collider> playerCollider;
    platform::Ref<Grabber> grabber;
    platform::Ref<LockableBody> crate;
    // Carries no tag.
    platform::Ref<platform::Collider> stranger;
};

}  // namespace corvane::testing
