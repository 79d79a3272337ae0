// The engine's frame: the clocks, the phases in their order, the per-frame callback lists and the fixed steps.
#include "platform/core/Engine.h"

#include <algorithm>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Component.h"

namespace corvane::platform {

namespace {
// Repeated subtraction in floating point can leave the accumulator a hair below a full step;
// without this margin that step would slip to the next frame.
constexpr double kFixedStepTolerance = 1e-9;
}  // namespace

void Engine::Tick(float realSeconds) {
    auto& t = time_;
    t.frameCount += 1;
    scheduler_.BeginFrame();
    // A real second of 1.0 is cut to the default maximum of one third, and negative input becomes
    // 0. This keeps a long stall from causing a flood of fixed steps.
    t.unscaledDeltaTime = std::max(0.0f, std::min(realSeconds, t.maximumDeltaTime));
    t.frameDeltaTime = t.unscaledDeltaTime * t.timeScale;
    t.deltaTime = t.frameDeltaTime;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    // Takes the uncut value, so after a stall this clock runs ahead of unscaledTime.
    t.realtimeSinceStartup += std::max(0.0f, realSeconds);

    RunPhase(FramePhase::Content);
    RunStarts();
    RunFixedSteps();
    RunPhase(FramePhase::Input);
    RunList(updateList_, &Component::wantsUpdate_, [](Component& c) { c.Update(); });
    scheduler_.ResumeFrameStep();
    RunPhase(FramePhase::Tweens);
    RunList(lateUpdateList_, &Component::wantsLateUpdate_, [](Component& c) { c.LateUpdate(); });
    RunPhase(FramePhase::LateTweens);
    RunPhase(FramePhase::Sound);
    scheduler_.ResumeEndOfFrameStep();
    RunPhase(FramePhase::EndOfFrame);
    ProcessDestroys();
    // Compaction comes last because it moves entries: the destroys above have left their holes,
    // and this frame's list walks are over.
    CompactLists();
}

void Engine::RunPhase(FramePhase phase) {
    // Hooks may add or remove hooks: the ones present when the phase began run, unless removed before their turn.
    auto& hooks = hooks_[static_cast<std::size_t>(phase)];
    const std::size_t count = hooks.size();
    ++runningPhases_;
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks[i].id != 0) {
            // The function lives on the heap behind a pointer, so this reference stays valid when
            // the hook itself adds hooks and the vector reallocates.
            std::function<void()>& hook = *hooks[i].hook;
            Guard(nullptr, hook);
        }
    }
    // Phases can nest, so marked hooks are erased only when the outermost one ends; erasing sooner
    // would shift positions under a running loop.
    if (--runningPhases_ == 0 && hooksRemoved_) {
        hooksRemoved_ = false;
        for (auto& list : hooks_) {
            std::erase_if(list, [](const PhaseHook& h) { return h.id == 0; });
        }
    }
}

Subscription Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const int id = nextHookId_++;
    hooks_[static_cast<std::size_t>(phase)].push_back({id, std::make_unique<std::function<void()>>(std::move(hook))});
    // The subscription holds a weak pointer, so ending it after the engine is gone finds no owner
    // and does nothing.
    return Subscription([owner = std::weak_ptr<Engine*>(hookOwner_), id] {
        if (const auto engine = owner.lock()) {
            (*engine)->RemovePhaseHook(id);
        }
    });
}

void Engine::RemovePhaseHook(int id) {
    // The id does not tell which phase it belongs to, so the lists are searched in turn until it
    // is found.
    for (auto& hooks : hooks_) {
        auto it = std::find_if(hooks.begin(), hooks.end(), [id](const PhaseHook& h) { return h.id == id; });
        if (it == hooks.end()) {
            continue;
        }
        if (runningPhases_ > 0) {
            it->id = 0;  // it may be the hook running now
            hooksRemoved_ = true;
        } else {
            hooks.erase(it);
        }
        return;
    }
}

void Engine::RunStarts() {
    auto& items = startList_.Items();
    // The count is fixed here, so components enlisted by a Start call wait for the next frame.
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        // A component that is not awake or not active keeps its place and is checked again next
        // frame.
        if (component == nullptr || !component->awoken_ || !component->IsActiveAndEnabledInternal()) {
            continue;
        }
        // Taken off the list and marked as started before the call, so a Start that throws is not
        // run a second time.
        startList_.Remove(*component);
        component->started_ = true;
        // Start may destroy its own component. The reference is tested before the raw pointer is
        // used again, and enabledCalled_ keeps out a component that was disabled during Start.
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
    // Walks by index because callbacks may add components and reallocate the vector, which would
    // break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i];
        if (component == nullptr) {
            continue;
        }
        Guard(component, [component, &call] { call(*component); });
        // A destroyed component has already left the list, so the entry is only read while it is ours.
        if (items[i] == component && !(component->*wants)) {
            // A component whose flag is clear after the call leaves the list and is not called on
            // later walks.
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
    // Remove ignores components that are not listed, so no check is needed for which callbacks
    // this one takes.
    fixedUpdateList_.Remove(component);
    updateList_.Remove(component);
    lateUpdateList_.Remove(component);
}

void Engine::RunFixedSteps() {
    auto& t = time_;
    t.fixedAccumulator += static_cast<double>(t.frameDeltaTime);
    const double step = static_cast<double>(t.fixedDeltaTime);
    // A step of zero would never drain the accumulator, and the loop below would not end.
    if (step <= 0.0) {
        return;
    }
    // With a step of 0.02, a frame of 0.05 runs two steps and carries about 0.01 into the next
    // frame.
    while (t.fixedAccumulator + kFixedStepTolerance >= step) {
        t.fixedAccumulator -= step;
        t.inFixedStep = true;
        // Code inside the step sees the fixed length as deltaTime; the frame's own value is put
        // back at the end of each step, before Update runs.
        t.deltaTime = t.fixedDeltaTime;
        t.fixedTime += step;
        RunList(fixedUpdateList_, &Component::wantsFixedUpdate_, [](Component& c) { c.FixedUpdate(); });
        RunPhase(FramePhase::FixedTweens);
        RunPhase(FramePhase::Physics);
        scheduler_.ResumeFixedStep();
        t.inFixedStep = false;
        t.deltaTime = t.frameDeltaTime;
    }
}

void Engine::CompactLists() {
    startList_.Compact();
    fixedUpdateList_.Compact();
    updateList_.Compact();
    lateUpdateList_.Compact();
}

}  // namespace corvane::platform
