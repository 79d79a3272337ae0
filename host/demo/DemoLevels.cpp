/*
 * Puts the chapter's data and scene builders into the content catalogue, then creates the services
 * that work on them. AddLevelContent comes first and registers the builders as functions, so no
 * level is built at that point. CreateLevelServices later finds the database by its key and hands
 * it to the level API. The shared keys are the only link between the two halves.
 */
#include "host/demo/DemoLevels.h"

#include <memory>
#include <string>

#include "foundation/audio/AudioHost.h"
#include "foundation/levels/Chapter.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/levels/LevelTrigger.h"
#include "foundation/store/Achievement.h"
#include "host/demo/ChapterLevels.h"
#include "host/demo/DemoNarration.h"
#include "host/demo/DemoPlayer.h"
#include "host/demo/LevelKit.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// The name given here has to equal a key registered with AddScene, since the definition refers to
// its scene by text alone.
Ref<LevelDefinition> MakeLevel(const std::string& scene, bool useLoadingScene) {
    auto level = ScriptableObject::CreateInstance<LevelDefinition>(scene);
    level->scene = scene;
    level->useLoadingScene = useLoadingScene;
    return level;
}

void BuildLevelBaseScene(Scene) {
    GameObject::Create("Level Lighting");
}

// The player walks from the spawn point through the door into the level waiting behind this scene.
void BuildLoadingScene(Scene) {
    MakeRoom("Loading Room");
    auto door = MakeTriggerBox("Level Door", {0.0f, 1.0f, 6.0f}, {6.0f, 3.0f, 2.0f})->gameObject();
    // Inactive while the trigger is set up, so it does not wake before its tag, sound and
    // achievement are in place.
    door->SetActive(false);
    auto trigger = door->AddComponent<LevelTrigger>();
    trigger->tag = PlayerTag();
    trigger->sound = SoundEvent("Play_Loading_Door");
    trigger->carryAchievement = MakeAchievement("ACH_ARRIVED_CARRYING");
    door->SetActive(true);
}

}  // namespace

void AddLevelContent() {
    AddPlayerContent();
    AddNarrationContent();
    auto chapter = ScriptableObject::CreateInstance<Chapter>("Chapter 1");
    chapter->nameKey = "chapter.first";
    chapter->levels = {MakeLevel(kFirstLevelScene, true), MakeLevel(kSecondLevelScene, false),
                       MakeLevel(kThirdLevelScene, false)};
    // Filled in before it is registered: the move into AddAsset gives the database away and leaves
    // this pointer null.
    auto database = std::make_unique<LevelDatabase>("Levels");
    database->chapters = {chapter};

    ContentCatalog& catalog = ContentCatalog::Current();
    catalog.AddAsset(kLevelDatabaseKey, std::move(database));
    catalog.AddScene(LevelSceneRequest::kLevelBaseSceneName, &BuildLevelBaseScene);
    catalog.AddScene(LevelSceneRequest::kLoadingSceneName, &BuildLoadingScene);
    catalog.AddScene(kFirstLevelScene, &BuildFirstLevel);
    catalog.AddScene(kSecondLevelScene, &BuildSecondLevel);
    catalog.AddScene(kThirdLevelScene, &BuildThirdLevel);
}

void CreateLevelServices() {
    // The filter drops scene entries, so a scene registered under the same key cannot be taken for
    // the database.
    const auto found = ContentCatalog::Current().Locate({kLevelDatabaseKey}, MergeMode::UseFirst,
                                                        [](const CatalogEntry& entry) { return !entry.isScene; });
    auto levelApi = GameObject::Create("Level API")->AddComponent<LevelApi>();
    // Calling front() on an empty result would be undefined, so without a registered database the
    // level API keeps its default.
    if (!found.empty()) {
        levelApi->database = RefCast<LevelDatabase>(found.front()->asset);
    }
    // Needs the finished level API component: the spawner goes on the same object and is stored in
    // the API's playerSpawner.
    CreatePlayerSpawner(levelApi);

    auto audio = GameObject::Create("Audio Host")->AddComponent<AudioHost>();
    audio->FirstStartEvent = SoundEvent("Play_Ambience");
    audio->SecondStartEvent = SoundEvent("Play_Music");
    audio->FirstStopEvent = SoundEvent("Stop_Ambience");
    audio->SecondStopEvent = SoundEvent("Stop_Ambience");
}

}  // namespace corvane::demo
