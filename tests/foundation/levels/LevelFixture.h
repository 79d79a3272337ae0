#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/CoroutineHost.h"
#include "foundation/input/CursorLockManager.h"
#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "foundation/levels/Chapter.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/scenes/AddressableSceneRequest.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/scenes/SceneTransition.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ScriptableObject.h"
#include "platform/system/Application.h"
#include "player/spawning/PlayerSpawner.h"
#include "tests/player/spawning/SpawnerPrefabs.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// Notes what the scenes, the level requests and the transition do, in order.
class LevelJournal {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static void Note(std::string line) { Lines().push_back(std::move(line)); }
    // Further content of a scene by name, built after its root when the scene loads.
    static std::map<std::string, std::function<void()>>& SceneContent() {
        static std::map<std::string, std::function<void()>> content;
        return content;
    }
    // An unloaded scene has no name any more: it is remembered from its load.
    static std::map<int, std::string>& SceneNames() {
        static std::map<int, std::string> names;
        return names;
    }
};

// Takes one frame each way.
class JournalTransition : public SceneTransition {
public:
    void Stop() override {}
    void Reset() override {}
    platform::Coroutine PlayOut() override {
        LevelJournal::Note("out");
        return OneFrame();
    }
    platform::Coroutine PlayIn() override {
        LevelJournal::Note("in");
        return OneFrame();
    }

private:
    static platform::Coroutine OneFrame() { co_await platform::NextFrame{}; }
};

// A game brought up to its start scene: the persistent scene holds the loader, the coroutine host, the cursor
// lock manager, a transition registry with a journal transition and the level API over a database of two
// chapters: Level0 and Level1 loaded directly and Level2 behind the loading scene; Level3 behind the loading
// scene and Level4 directly. Every scene has one root named after it.
class LevelFixture : public EngineFixture {
protected:
    static constexpr int kLevels = 5;

    LevelFixture() {
        LevelJournal::Lines().clear();
        LevelJournal::SceneNames().clear();
        LevelJournal::SceneContent().clear();
        platform::Application::SetPersistentDataPath(dataPath().string());
        auto& catalog = platform::ContentCatalog::Current();
        catalog.AddScene(SceneLoader::kPersistentSceneKey, [this](platform::Scene) { BuildPersistentScene(); });
        for (const char* key : {"Start", LevelSceneRequest::kLevelBaseSceneName, LevelSceneRequest::kLoadingSceneName,
                                "Level0", "Level1", "Level2", "Level3", "Level4"}) {
            catalog.AddScene(key, [name = std::string(key)](platform::Scene) {
                platform::GameObject::Create(name + " root");
                if (const auto content = LevelJournal::SceneContent().find(name);
                    content != LevelJournal::SceneContent().end()) {
                    content->second();
                }
            });
        }
        const bool viaLoadingScene[kLevels] = {false, false, true, true, false};
        for (int i = 0; i < kLevels; ++i) {
            auto level = platform::ScriptableObject::CreateInstance<LevelDefinition>("Level " + std::to_string(i));
            level->scene = "Level" + std::to_string(i);
            level->useLoadingScene = viaLoadingScene[i];
            levels.push_back(level);
        }
        database = platform::ScriptableObject::CreateInstance<LevelDatabase>("Levels");
        database->chapters = {MakeChapter({levels[0], levels[1], levels[2]}), MakeChapter({levels[3], levels[4]})};

        platform::SceneManager::sceneLoaded.Add(this, [](platform::Scene scene, platform::LoadSceneMode) {
            LevelJournal::SceneNames()[scene.handle()] = scene.name();
            LevelJournal::Note("loaded " + scene.name());
        });
        platform::SceneManager::sceneUnloaded.Add(this, [](platform::Scene scene) {
            LevelJournal::Note("unloaded " + LevelJournal::SceneNames()[scene.handle()]);
        });
        LevelSceneRequest::SceneActivated.Add(
            this, [](platform::Scene scene, const std::shared_ptr<LevelSceneRequest>& request) {
                LevelJournal::Note("activated " + scene.name() + " for " + request->Key());
            });
        LevelSceneRequest::LevelReady.Add(this, [](const std::shared_ptr<LevelSceneRequest>& request) {
            LevelJournal::Note("ready " + request->Key());
        });
    }

    ~LevelFixture() override {
        platform::SceneManager::sceneLoaded.Remove(this);
        platform::SceneManager::sceneUnloaded.Remove(this);
    }

    static platform::Ref<Chapter> MakeChapter(std::vector<platform::Ref<LevelDefinition>> chapterLevels) {
        auto chapter = platform::ScriptableObject::CreateInstance<Chapter>("Chapter");
        chapter->levels = std::move(chapterLevels);
        return chapter;
    }

    // The first load: save file, persistent scene, start scene; then the journal starts empty.
    void StartGame() {
        SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Start"));
        Settle();
        LevelJournal::Lines().clear();
    }

    // Gives the started game's level API a spawner with the prefabs, and the input services the spawned rig
    // reads, beside it in the persistent scene.
    static void AddPlayerSpawner(const SpawnerPrefabs& prefabs) {
        const platform::Ref<platform::GameObject> services = LevelApi::Instance()->gameObject();
        services->AddComponent<InputDeviceTracker>();
        services->AddComponent<InputService>();
        LevelApi::Instance()->playerSpawner = prefabs.Configure(services->AddComponent<PlayerSpawner>());
    }

    // Ticks until the loader is idle and the incoming transition has played.
    void Settle() {
        for (int i = 0; i < 60 && SceneLoader::IsLoading(); ++i) {
            Tick();
        }
        ASSERT_FALSE(SceneLoader::IsLoading());
        Tick(3);
    }

    // Notes the request's completion.
    static std::shared_ptr<LevelSceneRequest> Track(std::shared_ptr<LevelSceneRequest> request) {
        request->Completed.Add(request.get(), [key = request->Key()] { LevelJournal::Note("completed " + key); });
        return request;
    }

    static std::vector<std::string>& Journal() { return LevelJournal::Lines(); }
    static std::string ActiveScene() { return platform::SceneManager::GetActiveScene().name(); }
    static bool IsLoaded(const std::string& name) { return platform::SceneManager::GetSceneByName(name).isLoaded(); }

    std::vector<platform::Ref<LevelDefinition>> levels;
    platform::Ref<LevelDatabase> database;

private:
    void BuildPersistentScene() {
        auto services = platform::GameObject::Create("Services");
        services->AddComponent<SceneLoader>();
        services->AddComponent<CoroutineHost>();
        services->AddComponent<CursorLockManager>();
        services->SetActive(false);
        services->AddComponent<LevelApi>()->database = database;
        services->SetActive(true);
        auto transitions = platform::GameObject::Create("Transitions");
        transitions->SetActive(false);
        auto registry = transitions->AddComponent<TransitionRegistry>();
        registry->DefaultTransition = transitions->AddComponent<JournalTransition>();
        transitions->SetActive(true);
    }
};

}  // namespace corvane::testing
