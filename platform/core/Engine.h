#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/DispatchList.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"

namespace corvane::platform {

class Component;
class GameObject;
class Behaviour;

// The points of the frame where kits plug in their work (see Engine::Tick).
enum class FramePhase {
    Content,      // finished loads and unloads complete
    FixedTweens,  // inside each fixed step, after FixedUpdate
    Physics,      // inside each fixed step: simulation, then trigger and collision callbacks
    Input,        // device state for this frame
    Tweens,       // after Update and coroutines: scaled and time-independent tweens
    LateTweens,   // after LateUpdate
    Sound,        // sound engine callbacks and play positions
    EndOfFrame,   // after end-of-frame coroutines, before deferred destroys
};
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

// The engine's clocks for the current frame.
struct TimeState {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float frameDeltaTime = 0.0f;  // deltaTime outside fixed steps
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

// Owns the scenes, runs the frame and the lifecycle. One engine exists at a time; creating one resets all
// class-wide static state so that each engine starts a fresh game.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Runs one frame (see FramePhase for where kits run):
    // time, content, Start, fixed steps (FixedUpdate, fixed tweens, physics, fixed-update coroutines), input,
    // Update, coroutines, tweens, LateUpdate, late tweens, sound, end-of-frame coroutines, deferred destroys.
    void Tick(float realSeconds);

    TimeState& Time() { return time_; }
    // True while the engine tears everything down: routines end and objects are destroyed because the game
    // stops, not because anything failed.
    bool IsShuttingDown() const { return shuttingDown_; }

    // Scenes. The engine starts with one empty loaded scene, which is active.
    Scene CreateScene(const std::string& name, bool loaded = true);
    Scene activeScene() const { return Scene(activeSceneHandle_); }
    bool SetActiveScene(Scene scene);
    // Loaded scenes (and the scene of objects kept across loads, last) in load order.
    std::vector<Scene> LoadedScenes() const;
    SceneData* FindScene(int handle) const;
    SceneData& PrefabStore() { return *prefabStore_; }
    SceneData& DontDestroyOnLoadScene();
    // Destroys every object of the scene (OnDisable, OnDestroy, then freed) and forgets the scene.
    void UnloadScene(Scene scene);

    // The first / every component of type T on active objects of the loaded scenes, in load and root order.
    template <class T>
    Ref<T> FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) const;

    // Work that kits run at their point of the frame, in the order added. The hook runs until the returned
    // subscription ends, which may happen while its phase runs (the hook itself included) and does nothing once
    // this engine is gone.
    Subscription AddPhaseHook(FramePhase phase, std::function<void()> hook);

    // Per-engine kit state, created on first use and destroyed with the engine.
    template <class T>
    T& Service();

    // Assets created at run time or registered by content are owned here.
    template <class T>
    Ref<T> AdoptAsset(std::unique_ptr<T> asset);

    // Deferred destruction (Object::Destroy) and immediate destruction.
    void ScheduleDestroy(const Object& object, float delaySeconds);
    void DestroyNow(const Object& object);

    // Coroutines.
    CoroutineHandle StartRoutine(Behaviour& owner, Coroutine routine);
    void StopRoutine(const CoroutineHandle& handle);
    void StopRoutinesOf(const Object& owner);

    // Lifecycle plumbing used by GameObject and Component.
    void RegisterComponent(Component& component);
    void UnregisterComponent(Component& component);
    void ActivateComponent(Component& component);    // Awake if needed, then OnEnable if enabled
    void DeactivateComponent(Component& component);  // OnDisable if enabled
    void OnHierarchyActivated(GameObject& root);
    void OnHierarchyDeactivated(GameObject& root);

    // Runs a callback at an engine boundary: an escaping exception is logged with the context and swallowed.
    template <class F>
    static void Guard(const Object* context, F&& call);

private:
    struct TimedDestroy {
        std::shared_ptr<ObjectSlot> slot;
        double dueTime;
    };
    // A hook keeps its place while it runs: hooks added meanwhile may grow the list, and one removed
    // meanwhile is only marked (id 0) until no phase runs.
    struct PhaseHook {
        int id;
        std::unique_ptr<std::function<void()>> hook;
    };

    void RunPhase(FramePhase phase);
    void RemovePhaseHook(int id);
    void RunStarts();
    void RunFixedSteps();
    template <class Call>
    void RunList(DispatchList& list, bool Component::*wants, Call call);
    void EnlistFrameLists(Component& component);
    void DelistFrameLists(Component& component);
    void ProcessDestroys();
    void DestroyPass(const std::vector<std::shared_ptr<ObjectSlot>>& targets);
    void CompactLists();
    void CollectObjects(GameObject& root, std::vector<GameObject*>& out) const;
    std::vector<Ref<Component>> CollectComponents(GameObject& root) const;
    void ShutDown();

    TimeState time_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    std::unique_ptr<SceneData> prefabStore_;
    int dontDestroyHandle_ = 0;
    int activeSceneHandle_ = 0;
    int nextSceneHandle_ = 1;

    DispatchList startList_{DispatchKind::Start};
    DispatchList fixedUpdateList_{DispatchKind::FixedUpdate};
    DispatchList updateList_{DispatchKind::Update};
    DispatchList lateUpdateList_{DispatchKind::LateUpdate};

    RoutineScheduler scheduler_{time_};
    std::vector<std::shared_ptr<ObjectSlot>> pendingDestroys_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<std::unique_ptr<Object>> assets_;

    std::array<std::vector<PhaseHook>, kFramePhaseCount> hooks_;  // per phase, in the order added
    int nextHookId_ = 1;
    int runningPhases_ = 0;
    bool hooksRemoved_ = false;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> services_;
    bool shuttingDown_ = false;
    // Names this engine to the subscriptions of its hooks; the first member to go, so they never reach a
    // half-destroyed engine.
    std::shared_ptr<Engine*> hookOwner_ = std::make_shared<Engine*>(this);
};

}  // namespace corvane::platform

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace corvane::platform {

template <class T>
Ref<T> Engine::FindObjectOfType(bool includeInactive) const {
    for (const Scene& scene : LoadedScenes()) {
        for (const auto& root : scene.Data()->roots) {
            if (auto found = root->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
    }
    return Ref<T>();
}

template <class T>
std::vector<Ref<T>> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<Ref<T>> result;
    for (const Scene& scene : LoadedScenes()) {
        for (const auto& root : scene.Data()->roots) {
            auto found = root->GetComponentsInChildren<T>(includeInactive);
            result.insert(result.end(), found.begin(), found.end());
        }
    }
    return result;
}

template <class T>
T& Engine::Service() {
    const std::type_index key(typeid(T));
    for (auto& [type, service] : services_) {
        if (type == key) {
            return *static_cast<T*>(service.get());
        }
    }
    auto service = std::make_shared<T>();
    T& ref = *service;
    services_.emplace_back(key, std::move(service));
    return ref;
}

template <class T>
Ref<T> Engine::AdoptAsset(std::unique_ptr<T> asset) {
    Ref<T> ref(asset.get());
    assets_.push_back(std::move(asset));
    return ref;
}

template <class F>
void Engine::Guard(const Object* context, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        Debug::LogException(error, context);
    } catch (...) {
        Debug::LogException(std::current_exception(), context);
    }
}

}  // namespace corvane::platform
