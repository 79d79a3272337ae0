#include "foundation/scenes/SceneLoader.h"

#include <utility>

#include "foundation/save/SaveManager.h"
#include "foundation/scenes/SceneTransition.h"
#include "foundation/scenes/TransitionRegistry.h"
#include "platform/content/Addressables.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/StaticState.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr const char* kPrefix = "SceneLoader: ";

struct LoaderState {
    std::shared_ptr<ISceneRequest> current;
    std::shared_ptr<ISceneRequest> previous;
    bool isLoading = false;
};

LoaderState& State() {
    static StaticHolder<LoaderState> state;
    return state.Get();
}

const Object* Context() {
    return SceneLoader::Instance().Get();
}

void Info(const std::string& text) {
    Debug::Log(kPrefix + text, Context());
}

// Ends a load that cannot go on: the loader must take new loads again.
void Fail(const std::string& why) {
    State().isLoading = false;
    Debug::LogError(kPrefix + why + "; the loader takes new loads again", Context());
}

ISceneRequest& Checked(const std::shared_ptr<ISceneRequest>& request) {
    if (!request) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    return *request;
}

// Lives in the load routine's frame: when the routine ends before the new request's load finished (an
// exception, a stop, its object going away), the loader is freed with an error instead of staying busy.
class UnfinishedLoadGuard {
public:
    explicit UnfinishedLoadGuard(std::string key) : key_(std::move(key)) {}
    UnfinishedLoadGuard(const UnfinishedLoadGuard&) = delete;
    UnfinishedLoadGuard& operator=(const UnfinishedLoadGuard&) = delete;
    ~UnfinishedLoadGuard() {
        // A game that stops mid-load has nothing to report.
        if (finished_ || (Engine::HasCurrent() && Engine::Current().IsShuttingDown())) {
            return;
        }
        try {
            Fail("the load of '" + key_ + "' ended before it finished");
        } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor must not throw; the flag is already clear
        }
    }
    void Finish() { finished_ = true; }

private:
    std::string key_;
    bool finished_ = false;
};

}  // namespace

bool SceneLoader::Load(std::shared_ptr<ISceneRequest> request) {
    const std::string key = Checked(request).Key();
    LoaderState& state = State();
    if (state.isLoading) {
        Debug::LogWarning(std::string(kPrefix) + "already loading, ignored the request for '" + key + "'", Context());
        return false;
    }
    Info("load requested: " + key);
    state.isLoading = true;
    state.previous = std::move(state.current);
    state.current = std::move(request);

    if (const Ref<SceneLoader> loader = Instance()) {
        loader->StartCoroutine(loader->LoadRoutine());
        return true;
    }

    Info(std::string("first load: reading the save file and loading the persistent scene ") + kPersistentSceneKey);
    {
        // Whatever fails on the way out of here, the loader must not stay busy.
        UnfinishedLoadGuard guard(key);
        SaveManager::LoadOrCreate();
        Addressables::InitializeAsync().Completed().Add(&OnContentInitialised);
        guard.Finish();
    }
    return true;
}

void SceneLoader::OnContentInitialised(AsyncOperationHandle<> handle) {
    if (handle.Status() != AsyncOperationStatus::Succeeded) {
        Fail("the content package failed to initialise");
        return;
    }
    Addressables::LoadSceneAsync(kPersistentSceneKey, LoadSceneMode::Additive, true, kScenePriority)
        .Completed()
        .Add(&OnPersistentSceneLoaded);
}

void SceneLoader::OnPersistentSceneLoaded(AsyncOperationHandle<SceneInstance> handle) {
    if (handle.Status() != AsyncOperationStatus::Succeeded) {
        Fail(std::string("the persistent scene '") + kPersistentSceneKey + "' failed to load");
        return;
    }
    const Ref<SceneLoader> loader = Instance();
    if (!loader) {
        Fail(std::string("the persistent scene '") + kPersistentSceneKey + "' holds no active SceneLoader");
        return;
    }
    loader->StartCoroutine(loader->LoadRoutine());
}

std::shared_ptr<ISceneRequest> SceneLoader::CurrentRequest() {
    return State().current;
}

void SceneLoader::SetCurrentRequest(std::shared_ptr<ISceneRequest> request) {
    State().current = std::move(request);
}

std::shared_ptr<ISceneRequest> SceneLoader::PreviousRequest() {
    return State().previous;
}

bool SceneLoader::IsLoading() {
    return State().isLoading;
}

Coroutine SceneLoader::LoadRoutine() {
    // Both requests are held here, so they outlive their routines whatever happens to the loader's state.
    const std::shared_ptr<ISceneRequest> request = State().current;
    const std::shared_ptr<ISceneRequest> previous = State().previous;
    UnfinishedLoadGuard guard(request ? request->Key() : std::string());

    Info("running the load of " + Checked(request).Key());
    const Ref<SceneTransition> transition = TransitionRegistry::Find(request->TransitionKey());
    TransitionRegistry::NotifyAll();
    // Without a transition the screen simply changes.
    if (transition) {
        co_await transition->PlayOut();
    }
    if (previous) {
        Info("unloading the previous scenes");
        co_await previous->Unload();
    }
    Info("loading the new scenes behind the transition");
    co_await request->Load();
    guard.Finish();
    State().isLoading = false;
    if (transition) {
        co_await transition->PlayIn();
    }
}

}  // namespace corvane
