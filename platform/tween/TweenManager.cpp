#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace corvane::platform {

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
    for (const auto& tween : tweens_) {
        tween->KillTree();
        tween->ReleaseFunctions();
    }
}

TweenManager& TweenManager::Current() { return Engine::Current().Service<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

int TweenManager::ActiveTweenCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) {
        return tween->active() && !tween->nested();
    }));
}

void TweenManager::Run(UpdateType type) {
    const TimeState& time = Engine::Current().Time();
    const double scaled = time.deltaTime;
    const double unscaled = type == UpdateType::Fixed ? time.fixedDeltaTime : time.unscaledDeltaTime;
    // Tweens created by callbacks during the pass wait for the next one. The list owns every core it holds
    // until the pass ends, so plain pointers stay valid while callbacks run.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = tweens_[i].get();
        if (!tween->active() || tween->nested() || tween->updateType() != type) {
            continue;
        }
        const double scale = std::max(0.0f, tween->timeScale());
        tween->Update((tween->independentUpdate() ? unscaled : scaled) * scale);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        TweenCore& tween = *tweens_[i];
        if (tween.active() && !tween.nested()) {
            if (kept != i) {
                tweens_[kept] = std::move(tweens_[i]);
            }
            ++kept;
        } else if (!tween.active() && !tween.nested()) {
            tween.ReleaseFunctions();
        }
    }
    tweens_.resize(kept);
}

}  // namespace corvane::platform
