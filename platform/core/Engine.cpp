#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticState.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

namespace {
Engine* currentEngine = nullptr;
constexpr double kFixedStepTolerance = 1e-9;
}  // namespace

Engine::Engine() {
    if (currentEngine != nullptr) {
        throw InvalidOperationError("Only one Engine can exist at a time");
    }
    currentEngine = this;
    StaticState::ResetAll();
    prefabStore_ = std::make_unique<SceneData>();
    prefabStore_->handle = -1;
    prefabStore_->name = "Prefabs";
    prefabStore_->isPrefabStore = true;
    activeSceneHandle_ = CreateScene("Untitled").handle();
}

Engine::~Engine() {
    ShutDown();
    currentEngine = nullptr;
}

Engine& Engine::Current() {
    if (currentEngine == nullptr) {
        throw InvalidOperationError("No Engine is running");
    }
    return *currentEngine;
}

bool Engine::HasCurrent() { return currentEngine != nullptr; }

void Engine::ShutDown() {
    shuttingDown_ = true;
    for (auto& routine : routines_) {
        FinishRoutine(*routine);
    }
    routines_.clear();
    std::vector<std::shared_ptr<ObjectSlot>> everything;
    auto collectRoots = [&everything](const SceneData& scene) {
        for (const auto& root : scene.roots) {
            everything.push_back(root->Slot());
        }
    };
    for (const auto& scene : scenes_) {
        collectRoots(*scene);
    }
    collectRoots(*prefabStore_);
    DestroyPass(std::move(everything));
    pendingDestroys_.clear();
    scenes_.clear();
    prefabStore_.reset();
    // Kits go after the objects that use them, newest first.
    while (!services_.empty()) {
        services_.pop_back();
    }
    while (!assets_.empty()) {
        assets_.pop_back();
    }
    hooks_.clear();
}

// ---- Frame ----------------------------------------------------------------------------------------------

void Engine::Tick(float realSeconds) {
    auto& t = time_;
    t.frameCount += 1;
    t.unscaledDeltaTime = std::max(0.0f, std::min(realSeconds, t.maximumDeltaTime));
    t.frameDeltaTime = t.unscaledDeltaTime * t.timeScale;
    t.deltaTime = t.frameDeltaTime;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtimeSinceStartup += std::max(0.0f, realSeconds);

    RunPhase(FramePhase::Content);
    RunStarts();
    RunFixedSteps();
    RunPhase(FramePhase::Input);
    RunList(updateList_, &Component::wantsUpdate_, [](Component& c) { c.Update(); });
    ResumeRoutines(RoutineWait::Kind::NextFrame);
    RunPhase(FramePhase::Tweens);
    RunList(lateUpdateList_, &Component::wantsLateUpdate_, [](Component& c) { c.LateUpdate(); });
    RunPhase(FramePhase::LateTweens);
    RunPhase(FramePhase::Sound);
    ResumeRoutines(RoutineWait::Kind::EndOfFrame);
    RunPhase(FramePhase::EndOfFrame);
    ProcessDestroys();
    CompactLists();
}

void Engine::RunPhase(FramePhase phase) {
    // Hooks may add or remove hooks; run the ones present when the phase began.
    std::vector<std::function<void()>> toRun;
    for (const auto& hook : hooks_) {
        if (hook.phase == phase) {
            toRun.push_back(hook.hook);
        }
    }
    for (auto& hook : toRun) {
        Guard(nullptr, hook);
    }
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const PhaseHook& h) { return h.id == id; }),
                 hooks_.end());
}

void Engine::RunStarts() {
    auto& items = startList_.Items();
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        if (component == nullptr || !component->awoken_ || !component->IsActiveAndEnabledInternal()) {
            continue;
        }
        startList_.Remove(*component);
        component->started_ = true;
        Ref<Component> alive(*component);
        Guard(component, [component] { component->Start(); });
        if (alive && component->enabledCalled_) {
            EnlistFrameLists(*component);
        }
    }
}

template <class Call>
void Engine::RunList(DispatchList& list, bool Component::*wants, Call call) {
    auto& items = list.Items();
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        if (component == nullptr) {
            continue;
        }
        Guard(component, [component, &call] { call(*component); });
        // A destroyed component has already left the list, so the entry is only read while it is ours.
        if (items[i] == component && !(component->*wants)) {
            list.Remove(*component);
        }
    }
}

void Engine::EnlistFrameLists(Component& component) {
    if (component.wantsFixedUpdate_) {
        fixedUpdateList_.Add(component);
    }
    if (component.wantsUpdate_) {
        updateList_.Add(component);
    }
    if (component.wantsLateUpdate_) {
        lateUpdateList_.Add(component);
    }
}

void Engine::DelistFrameLists(Component& component) {
    fixedUpdateList_.Remove(component);
    updateList_.Remove(component);
    lateUpdateList_.Remove(component);
}

void Engine::RunFixedSteps() {
    auto& t = time_;
    t.fixedAccumulator += static_cast<double>(t.frameDeltaTime);
    const double step = static_cast<double>(t.fixedDeltaTime);
    if (step <= 0.0) {
        return;
    }
    while (t.fixedAccumulator + kFixedStepTolerance >= step) {
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += step;
        RunList(fixedUpdateList_, &Component::wantsFixedUpdate_, [](Component& c) { c.FixedUpdate(); });
        RunPhase(FramePhase::FixedTweens);
        RunPhase(FramePhase::Physics);
        ResumeRoutines(RoutineWait::Kind::FixedUpdate);
        t.inFixedStep = false;
        t.deltaTime = t.frameDeltaTime;
    }
}

// ---- Scenes ---------------------------------------------------------------------------------------------

Scene Engine::CreateScene(const std::string& name, bool loaded) {
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle_++;
    scene->name = name;
    scene->isLoaded = loaded;
    const int handle = scene->handle;
    if (dontDestroyHandle_ != 0) {
        // The scene of kept objects stays last.
        scenes_.insert(scenes_.end() - 1, std::move(scene));
    } else {
        scenes_.push_back(std::move(scene));
    }
    return Scene(handle);
}

bool Engine::SetActiveScene(Scene scene) {
    SceneData* data = scene.Data();
    if (data == nullptr || !data->isLoaded || data->isDontDestroyOnLoad) {
        return false;
    }
    activeSceneHandle_ = data->handle;
    return true;
}

std::vector<Scene> Engine::LoadedScenes() const {
    std::vector<Scene> loaded;
    for (const auto& scene : scenes_) {
        if (scene->isLoaded) {
            loaded.emplace_back(scene->handle);
        }
    }
    return loaded;
}

SceneData* Engine::FindScene(int handle) const {
    for (const auto& scene : scenes_) {
        if (scene->handle == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

SceneData& Engine::DontDestroyOnLoadScene() {
    if (SceneData* existing = FindScene(dontDestroyHandle_)) {
        return *existing;
    }
    auto scene = std::make_unique<SceneData>();
    scene->handle = nextSceneHandle_++;
    scene->name = "DontDestroyOnLoad";
    scene->isLoaded = true;
    scene->isDontDestroyOnLoad = true;
    dontDestroyHandle_ = scene->handle;
    scenes_.push_back(std::move(scene));
    return *scenes_.back();
}

void Engine::UnloadScene(Scene scene) {
    SceneData* data = scene.Data();
    if (data == nullptr) {
        return;
    }
    std::vector<std::shared_ptr<ObjectSlot>> roots;
    for (const auto& root : data->roots) {
        roots.push_back(root->Slot());
    }
    DestroyPass(std::move(roots));
    const int handle = data->handle;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [handle](const auto& s) { return s->handle == handle; }),
                  scenes_.end());
    if (activeSceneHandle_ == handle) {
        activeSceneHandle_ = 0;
        for (const auto& remaining : scenes_) {
            if (remaining->isLoaded && !remaining->isDontDestroyOnLoad) {
                activeSceneHandle_ = remaining->handle;
                break;
            }
        }
    }
}

// ---- Lifecycle ------------------------------------------------------------------------------------------

void Engine::RegisterComponent(Component& component) { startList_.Add(component); }

void Engine::UnregisterComponent(Component& component) {
    startList_.Remove(component);
    DelistFrameLists(component);
}

void Engine::CompactLists() {
    startList_.Compact();
    fixedUpdateList_.Compact();
    updateList_.Compact();
    lateUpdateList_.Compact();
}

void Engine::ActivateComponent(Component& component) {
    Ref<Component> alive(component);
    if (!component.awoken_) {
        component.awoken_ = true;
        Guard(&component, [&component] { component.Awake(); });
    }
    if (alive && component.IsActiveAndEnabledInternal() && !component.enabledCalled_) {
        component.enabledCalled_ = true;
        Guard(&component, [&component] { component.OnEnable(); });
        if (alive && component.started_ && component.enabledCalled_) {
            EnlistFrameLists(component);
        }
    }
}

void Engine::DeactivateComponent(Component& component) {
    if (component.enabledCalled_) {
        component.enabledCalled_ = false;
        DelistFrameLists(component);
        Guard(&component, [&component] { component.OnDisable(); });
    }
}

void Engine::CollectObjects(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (const auto& child : root.Children()) {
        CollectObjects(*child, out);
    }
}

std::vector<Ref<Component>> Engine::CollectComponents(GameObject& root) const {
    std::vector<GameObject*> objects;
    CollectObjects(root, objects);
    std::vector<Ref<Component>> components;
    for (GameObject* object : objects) {
        for (const auto& component : object->Components()) {
            components.emplace_back(component.get());
        }
    }
    return components;
}

void Engine::OnHierarchyActivated(GameObject& root) {
    // Callbacks may destroy or deactivate what follows them; references tell.
    for (auto& component : CollectComponents(root)) {
        if (component && component->gameObject()->activeInHierarchy()) {
            ActivateComponent(*component);
        }
    }
}

void Engine::OnHierarchyDeactivated(GameObject& root) {
    for (auto& component : CollectComponents(root)) {
        if (component && !component->gameObject()->activeInHierarchy()) {
            StopRoutinesOf(*component);
            DeactivateComponent(*component);
        }
    }
}

// ---- Destruction ----------------------------------------------------------------------------------------

void Engine::ScheduleDestroy(const Object& object, float delaySeconds) {
    if (dynamic_cast<const Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.",
                        &object);
        return;
    }
    if (delaySeconds > 0.0f) {
        timedDestroys_.push_back({object.Slot(), time_.time + static_cast<double>(delaySeconds)});
        return;
    }
    const_cast<Object&>(object).pendingDestroy_ = true;
    pendingDestroys_.push_back(object.Slot());
}

void Engine::DestroyNow(const Object& object) {
    if (dynamic_cast<const Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.",
                        &object);
        return;
    }
    DestroyPass({object.Slot()});
}

void Engine::ProcessDestroys() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->dueTime <= time_.time) {
            if (it->slot->object != nullptr) {
                it->slot->object->pendingDestroy_ = true;
                pendingDestroys_.push_back(it->slot);
            }
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Teardown code may destroy more objects; those go in a further pass of the same frame.
    while (!pendingDestroys_.empty()) {
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        DestroyPass(std::move(batch));
    }
}

void Engine::DestroyPass(std::vector<std::shared_ptr<ObjectSlot>> targets) {
    std::unordered_set<const Object*> inPass;
    std::vector<GameObject*> objects;          // every game object of the pass, pre-order per target
    std::vector<GameObject*> objectRoots;      // the topmost ones, freed with their subtrees
    std::vector<Component*> lonelyComponents;  // components destroyed on their own
    std::vector<Object*> assets;

    for (const auto& slot : targets) {
        Object* object = slot ? slot->object : nullptr;
        if (object == nullptr || object->destroying_ || inPass.count(object) != 0) {
            continue;
        }
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            std::vector<GameObject*> subtree;
            CollectObjects(*gameObject, subtree);
            for (GameObject* member : subtree) {
                if (inPass.insert(member).second) {
                    objects.push_back(member);
                }
            }
            objectRoots.push_back(gameObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            inPass.insert(component);
            lonelyComponents.push_back(component);
        } else {
            inPass.insert(object);
            assets.push_back(object);
        }
    }
    // A target inside another target's subtree is freed with it.
    objectRoots.erase(std::remove_if(objectRoots.begin(), objectRoots.end(),
                                     [&inPass](GameObject* object) {
                                         for (GameObject* p = object->Parent(); p != nullptr; p = p->Parent()) {
                                             if (inPass.count(p) != 0) {
                                                 return true;
                                             }
                                         }
                                         return false;
                                     }),
                      objectRoots.end());
    lonelyComponents.erase(std::remove_if(lonelyComponents.begin(), lonelyComponents.end(),
                                          [&inPass](Component* component) {
                                              return inPass.count(component->gameObject().Get()) != 0;
                                          }),
                           lonelyComponents.end());

    std::vector<Component*> components;
    for (GameObject* object : objects) {
        object->destroying_ = true;
        for (const auto& component : object->Components()) {
            components.push_back(component.get());
        }
    }
    for (Component* component : lonelyComponents) {
        components.push_back(component);
    }
    for (Component* component : components) {
        component->destroying_ = true;
    }
    for (Object* asset : assets) {
        asset->destroying_ = true;
    }

    // Every teardown callback runs while all objects of the pass are still readable.
    for (Component* component : components) {
        StopRoutinesOf(*component);
        DeactivateComponent(*component);
    }
    for (Component* component : components) {
        if (component->awoken_) {
            Guard(component, [component] { component->OnDestroy(); });
        }
    }

    for (GameObject* root : objectRoots) {
        auto owned = root->Detach();
        owned.reset();
    }
    for (Component* component : lonelyComponents) {
        component->gameObject()->RemoveComponent(component);
    }
    for (Object* asset : assets) {
        auto it = std::find_if(assets_.begin(), assets_.end(), [asset](const auto& a) { return a.get() == asset; });
        if (it != assets_.end()) {
            assets_.erase(it);
        } else {
            // Owned elsewhere (by a kit or a test): it only stops being alive.
            asset->ReleaseSlot();
        }
    }
}

// ---- Coroutines -----------------------------------------------------------------------------------------

CoroutineHandle Engine::StartRoutine(Behaviour& owner, Coroutine routine) {
    auto handle = routine.Release();
    if (!handle) {
        return CoroutineHandle();
    }
    if (!owner.gameObject()->activeInHierarchy() || shuttingDown_ || owner.destroying_) {
        Debug::LogError("Coroutine couldn't be started because the the game object '" + owner.gameObject()->name() +
                            "' is inactive!",
                        &owner);
        handle.destroy();
        return CoroutineHandle();
    }
    auto state = std::make_shared<RoutineState>();
    state->top = handle;
    state->current = handle;
    state->currentSelf = handle.promise().self;
    state->owner = owner.Slot();
    handle.promise().state = state;
    routines_.push_back(state);
    ResumeRoutine(*state);
    return CoroutineHandle(state);
}

void Engine::StopRoutine(const CoroutineHandle& handle) {
    const auto& state = handle.State();
    if (!state || state->finished) {
        return;
    }
    if (state->executing) {
        state->stopRequested = true;
        return;
    }
    FinishRoutine(*state);
}

void Engine::StopRoutinesOf(const Object& owner) {
    const ObjectSlot* slot = owner.Slot().get();
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto state = routines_[i];
        if (state->owner.get() == slot && !state->finished) {
            StopRoutine(CoroutineHandle(state));
        }
    }
}

void Engine::RegisterWait(RoutineState& state, RoutineWait wait) {
    wait.frame = time_.frameCount;
    if (wait.kind == RoutineWait::Kind::Routine && (!wait.other || wait.other->finished)) {
        // Waiting on a missing or finished routine costs one frame.
        wait.kind = RoutineWait::Kind::NextFrame;
        wait.other.reset();
    }
    state.wait = std::move(wait);
}

void Engine::ResumeRoutine(RoutineState& state) {
    if (state.finished) {
        return;
    }
    if (state.stopRequested || !state.owner || state.owner->object == nullptr ||
        (state.currentSelf && state.currentSelf->object == nullptr)) {
        FinishRoutine(state);
        return;
    }
    state.wait.kind = RoutineWait::Kind::None;
    state.executing = true;
    state.current.resume();
    state.executing = false;
    if (state.error) {
        Debug::LogException(state.error, state.owner ? state.owner->object : nullptr);
        FinishRoutine(state);
    } else if (state.top.done() || state.stopRequested || state.selfGone) {
        FinishRoutine(state);
    }
}

void Engine::FinishRoutine(RoutineState& state) {
    if (state.finished) {
        return;
    }
    state.finished = true;
    ++finishedRoutines_;
    state.wait = RoutineWait{};
    if (state.top) {
        auto top = std::exchange(state.top, {});
        state.current = {};
        // Destroying the outermost frame ends the nested routines it holds.
        top.destroy();
    }
}

bool Engine::CustomWaitOver(RoutineState& state) {
    // The test is game code: when it throws, the routine fails as if its own body had thrown.
    try {
        return !(state.wait.keepWaiting && state.wait.keepWaiting());
    } catch (...) {
        Debug::LogException(std::current_exception(), state.owner ? state.owner->object : nullptr);
        FinishRoutine(state);
        return false;
    }
}

void Engine::ResumeRoutines(RoutineWait::Kind phase) {
    const long long frame = time_.frameCount;
    const double now = time_.inFixedStep ? time_.fixedTime : time_.time;
    const double realNow = time_.realtimeSinceStartup;
    auto isReady = [&](RoutineState& state) {
        const RoutineWait& wait = state.wait;
        switch (phase) {
            case RoutineWait::Kind::FixedUpdate:
            case RoutineWait::Kind::EndOfFrame:
                return wait.kind == phase;
            default:
                break;
        }
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame: return wait.frame < frame;
            case RoutineWait::Kind::Seconds: return wait.frame < frame && now >= wait.until;
            case RoutineWait::Kind::Realtime: return wait.frame < frame && realNow >= wait.until;
            case RoutineWait::Kind::Custom: return wait.frame < frame && CustomWaitOver(state);
            case RoutineWait::Kind::Routine: return !wait.other || wait.other->finished;
            default: return false;
        }
    };

    // A routine that ends can release routines waiting on it in the same step, so after the first round the
    // step repeats for those alone; every other wait is polled once a frame.
    bool firstRound = true;
    for (;;) {
        const long long finishedBefore = finishedRoutines_;
        // Routines stay in routines_ until the sweep below, so plain pointers remain valid for this step.
        std::vector<RoutineState*> ready;
        for (const auto& state : routines_) {
            if (state->finished || state->executing || state->wait.kind == RoutineWait::Kind::None) {
                continue;
            }
            if (!firstRound && state->wait.kind != RoutineWait::Kind::Routine) {
                continue;
            }
            if (isReady(*state)) {
                ready.push_back(state.get());
            }
        }
        for (RoutineState* state : ready) {
            // An earlier resume in this batch may have stopped it.
            if (!state->finished) {
                ResumeRoutine(*state);
            }
        }
        firstRound = false;
        const bool onlyOnce = phase == RoutineWait::Kind::FixedUpdate || phase == RoutineWait::Kind::EndOfFrame;
        if (onlyOnce || finishedRoutines_ == finishedBefore) {
            break;
        }
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->finished; }),
                    routines_.end());
}

}  // namespace corvane::platform
