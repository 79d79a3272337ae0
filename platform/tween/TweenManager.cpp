#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {

std::size_t IndexOf(UpdateType type) {
    return static_cast<std::size_t>(type);
}

// A root tween the kit still drives; a tween that joined a sequence leaves the lists without being released.
bool Driven(const TweenCore& tween) {
    return tween.active() && !tween.nested();
}

}  // namespace

TweenManager::TweenManager() {
    Engine& engine = Engine::Current();
    hooks_.push_back(engine.AddPhaseHook(FramePhase::FixedTweens, [this] { Run(UpdateType::Fixed); }));
    hooks_.push_back(engine.AddPhaseHook(FramePhase::Tweens, [this] { Run(UpdateType::Normal); }));
    hooks_.push_back(engine.AddPhaseHook(FramePhase::LateTweens, [this] { Run(UpdateType::Late); }));
}

TweenManager::~TweenManager() {
    if (Engine::HasCurrent()) {
        for (int hook : hooks_) {
            Engine::Current().RemovePhaseHook(hook);
        }
    }
    // Handles may outlive the engine: they see dead tweens, and no game function stays reachable.
    auto release = [](const TweenList& list) {
        for (const auto& tween : list) {
            tween->KillTree();
            tween->ReleaseFunctions();
        }
    };
    release(fresh_);
    for (const TweenList& list : lists_) {
        release(list);
    }
}

TweenManager& TweenManager::Current() {
    return Engine::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    fresh_.push_back(std::move(tween));
}

int TweenManager::ActiveTweenCount() const {
    auto count = [](const TweenList& list) {
        return std::count_if(list.begin(), list.end(), [](const auto& tween) { return Driven(*tween); });
    };
    auto total = count(fresh_);
    for (const TweenList& list : lists_) {
        total += count(list);
    }
    return static_cast<int>(total);
}

void TweenManager::Distribute() {
    for (auto& tween : fresh_) {
        if (Driven(*tween)) {
            lists_[IndexOf(tween->updateType())].push_back(std::move(tween));
        } else if (!tween->active() && !tween->nested()) {
            tween->ReleaseFunctions();
        }
    }
    fresh_.clear();
}

void TweenManager::Run(UpdateType type) {
    Distribute();
    const TimeState& time = Engine::Current().Time();
    const double scaled = time.deltaTime;
    const double unscaled = type == UpdateType::Fixed ? time.fixedDeltaTime : time.unscaledDeltaTime;
    // Callbacks may create tweens (they wait in fresh_ for the next pass) but never touch this list, so it can
    // be compacted as it goes; it owns each core while the core's callbacks run.
    TweenList& list = lists_[IndexOf(type)];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        TweenCore& tween = *list[i];
        if (Driven(tween) && tween.updateType() == type) {
            tween.Update((tween.independentUpdate() ? unscaled : scaled) * std::max(0.0f, tween.timeScale()));
        }
        if (!Driven(tween)) {
            if (!tween.nested()) {
                tween.ReleaseFunctions();
            }
            continue;
        }
        if (tween.updateType() != type) {
            fresh_.push_back(std::move(list[i]));  // its kind changed: it moves at the next pass
            continue;
        }
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
    list.resize(kept);
}

}  // namespace corvane::platform
