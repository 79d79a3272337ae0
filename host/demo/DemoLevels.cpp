#include "host/demo/DemoLevels.h"

#include <memory>
#include <string>

#include "foundation/levels/Chapter.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/scenes/SceneLoader.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"

namespace corvane::demo {

using namespace corvane::platform;

namespace {

// Stands in for the start menu: once the start scene is in place and has been shown for a moment, the first
// level starts.
class FirstLevelStarter : public Behaviour {
public:
    float showSeconds = 2.0f;

    void Start() override { StartCoroutine(Run()); }

private:
    Coroutine Run() {
        co_await WaitWhile([] { return SceneLoader::IsLoading(); });
        co_await WaitForSeconds(showSeconds);
        LevelApi::LoadLevel(0);
    }
};

// Stands in for the loading scene's level trigger: the player walks into it a moment after the level is ready.
class WalkIntoLevelTrigger : public Behaviour {
public:
    float walkSeconds = 1.5f;

    void OnEnable() override { LevelSceneRequest::LevelReady.Add(this, &WalkIntoLevelTrigger::OnLevelReady); }
    void OnDisable() override { LevelSceneRequest::LevelReady.Remove(this, &WalkIntoLevelTrigger::OnLevelReady); }

private:
    void OnLevelReady(std::shared_ptr<LevelSceneRequest> request) { StartCoroutine(Walk(std::move(request))); }
    Coroutine Walk(std::shared_ptr<LevelSceneRequest> request) {
        co_await WaitForSeconds(walkSeconds);
        request->Activate();
    }
};

// Stands in for a level's exit: a moment after the level is in place the player reaches it, and the next
// level is unlocked and loaded.
class ReachLevelExit : public Behaviour {
public:
    int levelIndex = 0;
    float playSeconds = 2.0f;

    void Start() override { StartCoroutine(Run()); }

private:
    Coroutine Run() {
        co_await WaitForSeconds(playSeconds);
        LevelApi::UnlockAndLoadNext(levelIndex);
    }
};

Ref<LevelDefinition> MakeLevel(const std::string& scene, bool useLoadingScene) {
    auto level = ScriptableObject::CreateInstance<LevelDefinition>(scene);
    level->scene = scene;
    level->useLoadingScene = useLoadingScene;
    return level;
}

void BuildLevelBaseScene(Scene) {
    GameObject::Create("Level Lighting");
}

void BuildLoadingScene(Scene) {
    GameObject::Create("Loading Room")->AddComponent<WalkIntoLevelTrigger>();
}

void BuildFirstLevel(Scene) {
    GameObject::Create("Level 1 Room")->AddComponent<ReachLevelExit>()->levelIndex = 0;
}

void BuildSecondLevel(Scene) {
    GameObject::Create("Level 2 Room");
}

}  // namespace

void AddLevelContent() {
    auto chapter = ScriptableObject::CreateInstance<Chapter>("Chapter 1");
    chapter->nameKey = "chapter.first";
    chapter->levels = {MakeLevel(kFirstLevelScene, true), MakeLevel(kSecondLevelScene, false)};
    auto database = std::make_unique<LevelDatabase>("Levels");
    database->chapters = {chapter};

    ContentCatalog& catalog = ContentCatalog::Current();
    catalog.AddAsset(kLevelDatabaseKey, std::move(database));
    catalog.AddScene(LevelSceneRequest::kLevelBaseSceneName, &BuildLevelBaseScene);
    catalog.AddScene(LevelSceneRequest::kLoadingSceneName, &BuildLoadingScene);
    catalog.AddScene(kFirstLevelScene, &BuildFirstLevel);
    catalog.AddScene(kSecondLevelScene, &BuildSecondLevel);
}

void CreateLevelServices() {
    const auto found = ContentCatalog::Current().Locate({kLevelDatabaseKey}, MergeMode::UseFirst,
                                                        [](const CatalogEntry& entry) { return !entry.isScene; });
    auto levelApi = GameObject::Create("Level API")->AddComponent<LevelApi>();
    if (!found.empty()) {
        levelApi->database = RefCast<LevelDatabase>(found.front()->asset);
    }
}

void CreateFirstLevelStarter() {
    GameObject::Create("First Level Starter")->AddComponent<FirstLevelStarter>();
}

}  // namespace corvane::demo
