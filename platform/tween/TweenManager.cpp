#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/tween/ValueTweenCore.h"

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
    hooks_ += engine.AddPhaseHook(FramePhase::FixedTweens, [this] { Run(UpdateType::Fixed); });
    hooks_ += engine.AddPhaseHook(FramePhase::Tweens, [this] { Run(UpdateType::Normal); });
    hooks_ += engine.AddPhaseHook(FramePhase::LateTweens, [this] { Run(UpdateType::Late); });
}

TweenManager::~TweenManager() {
    // Handles may outlive the engine: they see dead tweens, detached from the stores, and no game function
    // stays reachable.
    auto release = [](TweenCore& tween) {
        tween.KillTree();
        tween.ReleaseFunctions();
    };
    for (const auto& tween : fresh_) {
        release(*tween);
    }
    for (const TweenStore& store : stores_) {
        for (const TweenStore::Entry& entry : store.entryList()) {
            release(*entry.tween);
        }
    }
}

TweenManager& TweenManager::Current() {
    return Engine::Current().Service<TweenManager>();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    fresh_.push_back(std::move(tween));
}

int TweenManager::ActiveTweenCount() const {
    auto total = std::count_if(fresh_.begin(), fresh_.end(), [](const auto& tween) { return Driven(*tween); });
    for (const TweenStore& store : stores_) {
        const auto& entries = store.entryList();
        total += std::count_if(entries.begin(), entries.end(),
                               [](const TweenStore::Entry& entry) { return Driven(*entry.tween); });
    }
    return static_cast<int>(total);
}

void TweenManager::Distribute() {
    for (auto& tween : fresh_) {
        if (Driven(*tween)) {
            const UpdateType type = tween->updateType();
            stores_[IndexOf(type)].Append(std::move(tween));
        } else if (!tween->active() && !tween->nested()) {
            tween->ReleaseFunctions();
        }
    }
    fresh_.clear();
}

void TweenManager::Run(UpdateType type) {
    Distribute();
    const TimeState& time = Engine::Current().Time();
    // Callbacks and setters may create tweens (they wait in fresh_ for the next pass) and change any tween
    // (which detaches it), but never add to or take from this store, so it is compacted as the pass goes; it
    // owns each core while the core's callbacks run.
    TweenStore& store = stores_[IndexOf(type)];
    PlainPass pass{store,
                   store.positions(),
                   store.states(),
                   store.entries(),
                   store.size(),
                   0,
                   {time.deltaTime, type == UpdateType::Fixed ? time.fixedDeltaTime : time.unscaledDeltaTime}};
    std::size_t i = 0;
    while (i < pass.size) {
        const PlainTweenState& state = pass.states[i];
        if (state.Has(PlainTweenState::kAttached)) {
            PlainStop stop = PlainStop::Other;
            i = PlainRuns::At(state.kind)(pass, i, stop);
            if (stop == PlainStop::Other) {
                continue;
            }
            if (stop == PlainStop::Left) {
                TweenCore& tween = *pass.entries[i].tween;
                if (pass.failure) {
                    tween.SettingsChanged();
                    tween.ReportFailure(std::exchange(pass.failure, nullptr));
                } else {
                    tween.RaiseMovedAfterPlainChange(pass.from, pass.to);
                }
                pass.kept = Settle(store, type, i, pass.kept);
                ++i;
                continue;
            }
        }
        TweenCore& tween = *pass.entries[i].tween;
        if (Driven(tween) && tween.updateType() == type) {
            const double delta = tween.PassDelta(type, time, pass.deltas[0], pass.deltas[1]);
            if (delta >= 0.0) {
                tween.Update(delta);
            }
        }
        pass.kept = Settle(store, type, i, pass.kept);
        ++i;
    }
    store.Truncate(pass.kept);
}

std::size_t TweenManager::Settle(TweenStore& store, UpdateType type, std::size_t i, std::size_t kept) {
    TweenStore::Entry& entry = store.entries()[i];
    TweenCore& tween = *entry.tween;
    if (!Driven(tween)) {
        if (!tween.nested()) {
            tween.ReleaseFunctions();
        }
        return kept;
    }
    if (tween.updateType() != type) {
        fresh_.push_back(std::move(entry.tween));  // its kind changed: it moves at the next pass
        return kept;
    }
    if (kept != i) {
        store.Move(i, kept);
    }
    if (tween.QualifiesPlain()) {
        store.Attach(kept);
    }
    return kept + 1;
}

}  // namespace corvane::platform
