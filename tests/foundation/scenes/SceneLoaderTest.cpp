/*
 * Checks how SceneLoader moves from one scene request to the next: creating the save, loading the
 * persistent scene, playing the transitions, unloading the old request and recovering from
 * failures. JournalTransition and JournalRequest write each step into one shared list of strings,
 * and the tests compare that list with the expected order. Load returns at once and the rest runs
 * over later frames, so a test registers its scenes first, calls Load, then ticks until the loader
 * is idle. The loader goes idle before the incoming transition ends, so tests that need that
 * transition finished tick a few frames more.
 */
#include "foundation/scenes/SceneLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/save/SaveManager.h"
#include "foundation/scenes/AddressableSceneRequest.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/SceneManager.h"
#include "platform/system/Application.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// One list for the whole process, created on first use. Transitions and requests have no link to
// the fixture, so they reach it through this function; the fixture constructor empties it so that
// no entry carries over from an earlier test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Note(const std::string& line) {
    Journal().push_back(line);
}

bool Noted(const std::string& line) {
    return std::find(Journal().begin(), Journal().end(), line) != Journal().end();
}

// Samples the busy flag at the moment of the call, so a journal entry records whether the loader
// still counted as loading when that step began.
std::string Loading() {
    return SceneLoader::IsLoading() ? " (loading)" : " (idle)";
}

// A transition that takes a number of frames each way and notes what happens.
class JournalTransition : public SceneTransition {
public:
    int frames = 2;

    void Stop() override {}
    void Reset() override { Note("reset"); }
    // This is a plain function that hands back the Frames coroutine, so the "out" note is written
    // by the call itself and only "out done" waits for the frames. PlayIn works the same way.
    Coroutine PlayOut() override {
        Note("out" + Loading());
        return Frames(frames, "out done");
    }
    Coroutine PlayIn() override {
        Note("in" + Loading());
        return Frames(frames, "in done");
    }

private:
    // Static with by-value parameters, so the coroutine keeps its own copies of the count and the
    // text and doesn't depend on the caller's temporaries. With frames at 2 it suspends twice and
    // then writes the closing note.
    static Coroutine Frames(int frames, std::string done) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
        Note(done);
    }
};

// A request whose scenes are notes; its load can fail.
class JournalRequest : public ISceneRequest {
public:
    explicit JournalRequest(std::string key, bool failLoad = false) : key_(std::move(key)), failLoad_(failLoad) {}

    std::string Key() const override { return key_; }
    Ref<corvane::TransitionKey> TransitionKey() const override { return {}; }
    Coroutine Load() override {
        Note("load " + key_);
        co_await NextFrame{};
        // The failure comes one frame after the load began, so "load" is noted but "loaded" is
        // not. That makes "loaded" in the journal proof that a load ran to its end.
        if (failLoad_) {
            throw std::runtime_error("content of " + key_ + " is broken");
        }
        Note("loaded " + key_);
    }
    Coroutine Unload() override {
        Note("unload " + key_);
        co_await NextFrame{};
    }

private:
    std::string key_;
    bool failLoad_;
};

class SceneLoaderTest : public EngineFixture {
protected:
    SceneLoaderTest() {
        Journal().clear();
        Application::SetPersistentDataPath(dataPath().string());
    }

    // The persistent scene with its loader and a registry whose default is a journal transition.
    void AddPersistentScene(bool withLoader = true, bool withTransition = true) {
        // The lambda copies both flags because the catalog runs it later, when the scene is loaded
        // and this call has long returned.
        ContentCatalog::Current().AddScene(SceneLoader::kPersistentSceneKey, [=](Scene) {
            auto services = GameObject::Create("Services");
            if (withLoader) {
                services->AddComponent<SceneLoader>();
            }
            auto transitions = GameObject::Create("Transitions");
            // Kept inactive while it is built, so the registry awakes with its default transition
            // already present and assigned. Activating it at the end is what wakes the registry.
            transitions->SetActive(false);
            auto registry = transitions->AddComponent<TransitionRegistry>();
            if (withTransition) {
                registry->DefaultTransition = transitions->AddComponent<JournalTransition>();
            }
            transitions->SetActive(true);
        });
    }

    void AddScene(const std::string& key) {
        ContentCatalog::Current().AddScene(key, [key](Scene) { GameObject::Create(key + " root"); });
    }

    // The frame limit keeps a stuck loader from hanging the run. The assertion ends this helper
    // but not the calling test, which goes on with its own checks after such a failure.
    void TickUntilIdle(int maxFrames = 50) {
        for (int i = 0; i < maxFrames && SceneLoader::IsLoading(); ++i) {
            Tick();
        }
        ASSERT_FALSE(SceneLoader::IsLoading());
    }
};

TEST_F(SceneLoaderTest, FirstLoadCreatesTheSaveThenLoadsThePersistentAndTheStartScene) {
    AddPersistentScene();
    AddScene("Start");
    // Remembered so the test can show that the scene that was active before the first load stays
    // loaded.
    const Scene first = SceneManager::GetActiveScene();

    auto request = std::make_shared<AddressableSceneRequest>("Start");
    EXPECT_TRUE(SceneLoader::Load(request));
    EXPECT_TRUE(SceneLoader::IsLoading());
    EXPECT_EQ(SceneLoader::CurrentRequest(), request);
    // The save file exists before anything else loads.
    EXPECT_TRUE(std::filesystem::exists(dataPath() / SaveManager::kFileName));
    EXPECT_TRUE(SaveManager::Instance());
    // Checked before any tick: creating the save is done inside Load itself, while the persistent
    // scene has to wait for later frames.
    EXPECT_FALSE(SceneManager::GetSceneByName(SceneLoader::kPersistentSceneKey).IsValid());

    TickUntilIdle();
    EXPECT_TRUE(SceneManager::GetSceneByName(SceneLoader::kPersistentSceneKey).isLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneByName("Start"));
    EXPECT_TRUE(first.isLoaded());
    // The busy flag is already clear when the incoming transition plays.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"reset", "out (loading)", "out done", "in (idle)"}));
    // The incoming transition waits two frames, so three ticks are enough for its closing note.
    Tick(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"reset", "out (loading)", "out done", "in (idle)", "in done"}));
    EXPECT_TRUE(log().Contains(LogType::Log, "Start"));
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(SceneLoaderTest, ALoadWhileLoadingIsRefusedWithAWarning) {
    AddPersistentScene();
    AddScene("Start");
    auto first = std::make_shared<AddressableSceneRequest>("Start");
    auto second = std::make_shared<AddressableSceneRequest>("Other");

    EXPECT_TRUE(SceneLoader::Load(first));
    EXPECT_FALSE(SceneLoader::Load(second));
    EXPECT_EQ(SceneLoader::CurrentRequest(), first);
    // A refused request must not shift the current one into the previous slot, or the next
    // accepted load would try to unload the wrong request.
    EXPECT_FALSE(SceneLoader::PreviousRequest());
    EXPECT_TRUE(log().Contains(LogType::Warning, "Other"));
    TickUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(SceneLoaderTest, EmptyRequestIsANullReferenceBeforeAnythingChanges) {
    EXPECT_THROW(SceneLoader::Load(nullptr), NullReferenceError);
    EXPECT_FALSE(SceneLoader::IsLoading());
    // No save manager exists afterwards, which shows that the request is checked before the save
    // is created.
    EXPECT_FALSE(SaveManager::Instance());
}

TEST_F(SceneLoaderTest, ALoadDuringTheIncomingTransitionIsAcceptedAndUnloadsThePreviousRequest) {
    AddPersistentScene();
    AddScene("Start");
    AddScene("Level");
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Start"));
    TickUntilIdle();
    // Guards the premise: if the incoming transition had already ended, the next load would no
    // longer overlap it and the test would prove nothing.
    ASSERT_FALSE(Noted("in done"));

    auto start = SceneLoader::CurrentRequest();
    EXPECT_TRUE(SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Level")));
    EXPECT_EQ(SceneLoader::PreviousRequest(), start);
    TickUntilIdle();
    EXPECT_FALSE(SceneManager::GetSceneByName("Start").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Level");
    EXPECT_TRUE(SceneManager::GetSceneByName(SceneLoader::kPersistentSceneKey).isLoaded());
}

TEST_F(SceneLoaderTest, RoutineRunsTransitionAndRequestsInOrder) {
    AddPersistentScene();
    SceneLoader::Load(std::make_shared<JournalRequest>("A"));
    TickUntilIdle();
    // Lets the incoming transition of A end before the journal is cleared. Otherwise its "in done"
    // could land among the entries of B.
    Tick(3);
    Journal().clear();

    SceneLoader::Load(std::make_shared<JournalRequest>("B"));
    TickUntilIdle();
    Tick(3);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"reset", "out (loading)", "out done", "unload A", "load B",
                                                   "loaded B", "in (idle)", "in done"}));
}

TEST_F(SceneLoaderTest, WithoutATransitionTheScenesChangeWithoutOne) {
    AddPersistentScene(true, false);
    SceneLoader::Load(std::make_shared<JournalRequest>("A"));
    TickUntilIdle();
    // The journal holds the two request notes and no "reset", "out" or "in", so a registry without
    // a default is a valid setup and not an error.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"load A", "loaded A"}));
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

TEST_F(SceneLoaderTest, AFailedLoadFreesTheLoaderWithAnError) {
    AddPersistentScene();
    // The request throws inside its Load. The loader has to survive that: the exception is logged
    // once, an error names the key, and the busy flag is cleared so that the next request gets
    // through.
    SceneLoader::Load(std::make_shared<JournalRequest>("Broken", true));
    TickUntilIdle();
    EXPECT_EQ(log().Count(LogType::Exception), 1);
    EXPECT_TRUE(log().Contains(LogType::Error, "Broken"));

    EXPECT_TRUE(SceneLoader::Load(std::make_shared<JournalRequest>("Next")));
    TickUntilIdle();
    EXPECT_TRUE(Noted("loaded Next"));
}

TEST_F(SceneLoaderTest, MissingPersistentSceneFreesTheLoaderWithAnError) {
    // No persistent scene is registered here, yet Load still returns true, because the failure
    // only shows once the frames run. The request's own Load is not reached.
    EXPECT_TRUE(SceneLoader::Load(std::make_shared<JournalRequest>("A")));
    Tick(10);
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_TRUE(log().Contains(LogType::Error, "failed to load"));
    EXPECT_FALSE(Noted("load A"));
}

TEST_F(SceneLoaderTest, PersistentSceneWithoutALoaderFreesTheLoaderWithAnError) {
    AddPersistentScene(false);
    EXPECT_TRUE(SceneLoader::Load(std::make_shared<JournalRequest>("A")));
    Tick(10);
    EXPECT_FALSE(SceneLoader::IsLoading());
    EXPECT_TRUE(log().Contains(LogType::Error, "holds no active SceneLoader"));
    EXPECT_FALSE(Noted("load A"));
}

TEST_F(SceneLoaderTest, AddressableRequestOfAnUnknownSceneIsAnErrorAndChangesNoScene) {
    AddPersistentScene(true, false);
    auto request = std::make_shared<AddressableSceneRequest>("Nowhere");
    SceneLoader::Load(request);
    TickUntilIdle();
    EXPECT_TRUE(log().Contains(LogType::Error, "Nowhere"));
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Nowhere");

    // The failed request has nothing to unload, and the next load goes through.
    AddScene("Start");
    // Drops the errors expected from "Nowhere", so the final count covers the second load alone,
    // including any attempt to unload the failed request.
    log().Clear();
    SceneLoader::Load(std::make_shared<AddressableSceneRequest>("Start"));
    TickUntilIdle();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

TEST_F(SceneLoaderTest, AddressableRequestThatNeverLoadedUnloadsNothing) {
    class Host : public Behaviour {};
    auto host = MakeComponent<Host>("Host");
    AddressableSceneRequest request("Start");
    bool ended = false;
    // The lambda captures nothing and takes references instead. Captures would live in the
    // temporary closure, which is gone after this statement, while the two locals outlive the
    // coroutine.
    host->StartCoroutine([](AddressableSceneRequest& r, bool& done) -> Coroutine {
        co_await r.Unload();
        done = true;
    }(request, ended));
    // True without a single tick, so unloading a request that never loaded finishes without
    // waiting for a frame.
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace corvane::testing
