/*
 * Checks when asynchronous scene loads, activations and unloads take effect and in what order
 * their callbacks run. The fixture registers three scenes whose builders and probe components
 * write to a shared journal, and each entry ends with the frame number, so one list shows both
 * order and timing. Operations started between ticks finish in the content step of a later frame.
 * That step runs before Start and Update, and routines waiting on a handle resume after Update.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/Addressables.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentRuntime.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ScriptableObject.h"
#include "tests/platform/content/ContentProbe.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using ::testing::ElementsAre;

using SceneHandle = AsyncOperationHandle<SceneInstance>;

// Routines that wait on content handles and note when they resume.
class Waiter : public Behaviour {
public:
    // The handle is taken by value, so the suspended routine keeps its own copy while the test
    // goes on using or releasing the original.
    Coroutine WaitFor(SceneHandle handle) {
        co_await handle;
        Note("resumed");
    }
    Coroutine Activate(SceneHandle handle) {
        const AsyncOperation activation = handle.Result().ActivateAsync();
        // Polls the activation once a frame, in contrast to WaitFor(), which awaits the handle
        // itself.
        while (!activation.isDone()) {
            co_await NextFrame{};
        }
        Note("activated " + handle.Result().Scene().name());
    }
};

class AddressablesTest : public EngineFixture {
protected:
    AddressablesTest() {
        // The journal is shared by the tests, so entries of an earlier one must go before anything
        // is recorded.
        ContentJournal().clear();
        auto& catalog = ContentCatalog::Current();
        for (const char* name : {"Level", "Loading", "Base"}) {
            // The builder runs when a scene is activated, not when it is registered. Its "build"
            // entry therefore marks the moment at which the scene gets its objects.
            catalog.AddScene(name, [name](Scene) {
                Note(std::string("build ") + name);
                GameObject::Create(name)->AddComponent<ContentProbe>(name);
            });
        }
        waiter_ = MakeComponent<Waiter>("Waiter");
    }

    static SceneHandle Load(const std::string& key, bool activate = true, int priority = 100) {
        return Addressables::LoadSceneAsync(key, LoadSceneMode::Additive, activate, priority);
    }

    Ref<Waiter> waiter_;
};

TEST_F(AddressablesTest, ALoadCompletesInTheContentStepOfTheNextFrame) {
    SceneHandle handle = Load("Level");
    handle.Completed().Add(this, [](SceneHandle done) { Note("completed " + done.Result().Scene().name()); });
    waiter_->StartCoroutine(waiter_->WaitFor(handle));
    EXPECT_FALSE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::None);

    Tick();
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(handle.Result().Scene().isLoaded());
    // The scene is built and the handlers run before this frame's Start; the waiting routine resumes in
    // the coroutine step after Update.
    EXPECT_THAT(ContentJournal(), ElementsAre("build Level@1", "Level.Awake@1", "completed Level@1", "Level.Start@1",
                                              "Level.Update@1", "resumed@1"));
}

TEST_F(AddressablesTest, InitialisationAndLoadsFollowTheSetNumberOfFrames) {
    // Each operation now takes two frames. The initialisation started in frame 0 ends in frame 2.
    // Its handler starts the load then, and the load ends in frame 4.
    ContentRuntime::Current().SetCompletionFrames(2);
    AsyncOperationHandle<> init = Addressables::InitializeAsync();
    init.Completed().Add(this, [](AsyncOperationHandle<> done) {
        Note(done.Status() == AsyncOperationStatus::Succeeded ? "initialised" : "failed");
        Load("Base");
    });
    Tick(3);
    EXPECT_THAT(ContentJournal(), ElementsAre("initialised@2"));
    Tick();
    EXPECT_THAT(ContentJournal(),
                ElementsAre("initialised@2", "build Base@4", "Base.Awake@4", "Base.Start@4", "Base.Update@4"));
}

TEST_F(AddressablesTest, HigherPriorityFinishesFirstAmongDueOperations) {
    // The load with the lower priority is started first, so the order of starting alone would give
    // the opposite result.
    Load("Level", true, 10);
    Load("Base", true, 200);
    Tick();
    // Index 0 is taken by a scene that was there before the two loads.
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Base");
    EXPECT_EQ(SceneManager::GetSceneAt(2).name(), "Level");
}

TEST_F(AddressablesTest, AHeldBackLoadHoldsLaterSceneOperationsUntilItIsActivated) {
    const SceneHandle loading = Load("Loading");
    Tick();
    // With activation held back the handle still succeeds, but the scene is an empty shell: valid,
    // not loaded and without root objects.
    const SceneHandle level = Load("Level", /*activate=*/false);
    Tick();
    ASSERT_TRUE(level.IsDone());
    const Scene pending = level.Result().Scene();
    EXPECT_TRUE(pending.IsValid());
    EXPECT_FALSE(pending.isLoaded());
    EXPECT_EQ(pending.rootCount(), 0);

    // The unload of the loading scene waits behind the held-back level; asset work does not.
    const SceneHandle unload = Addressables::UnloadSceneAsync(loading);
    const auto locations = Addressables::LoadResourceLocationsAsync<SceneInstance>({"Level"}, MergeMode::Union);
    // Three frames would be plenty for an unload that was not blocked. The locations finish in
    // that time, which shows that the block concerns scene operations alone.
    Tick(3);
    EXPECT_TRUE(locations.IsDone());
    EXPECT_FALSE(unload.IsDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Loading").isLoaded());
    EXPECT_TRUE(log().Contains(LogType::Warning, "the unload of scene 'Loading' waits"));

    ContentJournal().clear();
    // The routine runs up to its first wait at once, so the activation is already requested when
    // the next tick begins.
    waiter_->StartCoroutine(waiter_->Activate(level));
    Tick();
    EXPECT_TRUE(pending.isLoaded());
    EXPECT_FALSE(SceneManager::GetSceneByName("Loading").IsValid());
    EXPECT_TRUE(unload.IsDone());
    // The waiting operations run in order within one content step: the level is built and awake
    // before the loading scene is taken down, so there is no moment without either of them.
    EXPECT_THAT(ContentJournal(),
                ElementsAre("build Level@6", "Level.Awake@6", "Loading.OnDisable@6", "Loading.OnDestroy@6",
                            "Level.Start@6", "Level.Update@6", "activated Level@6"));
}

TEST_F(AddressablesTest, UnloadingByHandleDestroysTheSceneAndInvalidatesTheHandle) {
    const SceneHandle level = Load("Level");
    Tick(2);
    const Scene scene = level.Result().Scene();
    ContentJournal().clear();

    // Auto-release is turned off so that the status can still be read after the unload has
    // completed.
    const SceneHandle unload = Addressables::UnloadSceneAsync(level, /*autoReleaseHandle=*/false);
    unload.Completed().Add(this, [](SceneHandle) { Note("unloaded"); });
    // The load handle becomes invalid as soon as the unload is requested, while the scene itself
    // lives on until the next content step. Using the handle again for a result, a second unload
    // or a release throws.
    EXPECT_FALSE(level.IsValid());
    EXPECT_TRUE(level.IsDone());  // an invalid handle counts as done
    EXPECT_THROW(level.Result(), InvalidHandleError);
    EXPECT_THROW(Addressables::UnloadSceneAsync(level), InvalidHandleError);
    EXPECT_THROW(Addressables::Release(level), InvalidHandleError);
    EXPECT_TRUE(scene.isLoaded());

    Tick();
    EXPECT_FALSE(scene.IsValid());
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_THAT(ContentJournal(), ElementsAre("Level.OnDisable@3", "Level.OnDestroy@3", "unloaded@3"));
}

TEST_F(AddressablesTest, AnAutoReleasedUnloadHandleIsInvalidOnceItCompleted) {
    const SceneHandle level = Load("Level");
    Tick();
    SceneHandle unload = Addressables::UnloadSceneAsync(level);
    // The automatic release comes after the handlers, so a handler can still use the handle it is
    // given.
    unload.Completed().Add(this, [](SceneHandle done) { Note(done.IsValid() ? "valid in handler" : "invalid"); });
    // The waiting routine must resume even though its handle is invalid by then; it would hang if
    // an invalid handle did not count as done.
    waiter_->StartCoroutine(waiter_->WaitFor(unload));
    Tick();
    EXPECT_FALSE(unload.IsValid());
    EXPECT_THAT(ContentJournal(),
                ElementsAre("build Level@1", "Level.Awake@1", "Level.Start@1", "Level.Update@1", "Level.OnDisable@2",
                            "Level.OnDestroy@2", "valid in handler@2", "resumed@2"));
}

TEST_F(AddressablesTest, AnUnknownKeyFailsTheHandleAndIsLogged) {
    // An unknown key does not throw here. The failure arrives with the next content step, through
    // the handle's status and the log.
    SceneHandle missing = Load("Nowhere");
    missing.Completed().Add(
        this, [](SceneHandle done) { Note(done.Status() == AsyncOperationStatus::Failed ? "failed" : "succeeded"); });
    Tick();
    EXPECT_EQ(missing.Status(), AsyncOperationStatus::Failed);
    // The stored exception is thrown again so that its type can be checked.
    EXPECT_THROW(std::rethrow_exception(missing.OperationException()), InvalidKeyError);
    EXPECT_TRUE(log().Contains(LogType::Exception, "Nowhere"));
    // The result of a failed load can still be read and holds an invalid scene.
    EXPECT_FALSE(missing.Result().Scene().IsValid());
    EXPECT_THAT(ContentJournal(), ElementsAre("failed@1"));

    const SceneHandle unload = Addressables::UnloadSceneAsync(missing);  // nothing to unload
    Tick();
    EXPECT_TRUE(unload.IsDone());
}

TEST_F(AddressablesTest, HandlersAddedLateRunInTheNextContentStepAndFailuresStayInside) {
    SceneHandle level = Load("Level");
    // The exception is caught and logged inside the content step, so it does not escape from
    // Tick().
    level.Completed().Add(this, [](SceneHandle) { throw InvalidOperationError("handler failed"); });
    Tick();
    EXPECT_TRUE(log().Contains(LogType::Exception, "handler failed"));

    ContentJournal().clear();
    // The load is already complete, yet the handler does not run inside Add(); it waits for the
    // next content step, in frame 2.
    level.Completed().Add(this, [](SceneHandle) { Note("late"); });
    EXPECT_TRUE(ContentJournal().empty());
    Tick();
    EXPECT_THAT(ContentJournal(), ElementsAre("late@2"));

    level.Completed().Add(this, [](SceneHandle) { Note("released before it ran"); });
    // Releasing the handle before that step drops the handler that is still waiting, so the
    // journal stays as it was.
    Addressables::Release(level);
    Tick();
    EXPECT_THAT(ContentJournal(), ElementsAre("late@2"));
}

TEST_F(AddressablesTest, PendingOperationsGoWithTheEngine) {
    // Handlers that hold their own handles must not keep the operations alive after the engine is gone
    // (the sanitizer build checks for leaks).
    SceneHandle level = Load("Level", false);
    // The handler holds the handle of the very operation that holds the handler. This cycle would
    // keep both alive unless the engine clears its pending operations when it goes.
    level.Completed().Add(this, [level](SceneHandle) { Note("never"); });
    AsyncOperationHandle<> init = Addressables::InitializeAsync();
    init.Completed().Add(this, [init](AsyncOperationHandle<>) { Note("never"); });
    // There is no tick in this test, so both operations are still pending when the fixture takes
    // the engine down.
    EXPECT_EQ(ContentRuntime::Current().pendingCount(), 2u);
}

}  // namespace
}  // namespace corvane::testing
