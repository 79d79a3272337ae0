#include "platform/tween/TweenManager.h"

#include <algorithm>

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

// How far ahead in the list the short path asks for a tween's own state: the tweens sit apart in memory, in
// lines the hardware does not fetch ahead by itself, and a frame reads and writes one line of each.
constexpr std::size_t kPrefetchAhead = 8;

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
    auto release = [](TweenCore& tween) {
        tween.KillTree();
        tween.ReleaseFunctions();
    };
    for (const auto& tween : fresh_) {
        release(*tween);
    }
    for (const TweenList& list : lists_) {
        for (const Entry& entry : list) {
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
    for (const TweenList& list : lists_) {
        total += std::count_if(list.begin(), list.end(), [](const Entry& entry) { return Driven(*entry.tween); });
    }
    return static_cast<int>(total);
}

void TweenManager::Distribute() {
    for (auto& tween : fresh_) {
        if (Driven(*tween)) {
            const PlainSettings plain = tween->Plain();
            lists_[IndexOf(tween->updateType())].push_back(Entry{std::move(tween), plain});
        } else if (!tween->active() && !tween->nested()) {
            tween->ReleaseFunctions();
        }
    }
    fresh_.clear();
}

// One pass over a list: the frame's times, and the compaction in progress (entries before `kept` stay).
struct TweenManager::Pass {
    TweenList& list;
    UpdateType type;
    double scaled;
    double unscaled;
    std::size_t kept = 0;

    void Keep(std::size_t i) {
        if (kept != i) {
            list[kept] = std::move(list[i]);
        }
        ++kept;
    }
};

void TweenManager::Run(UpdateType type) {
    Distribute();
    const TimeState& time = Engine::Current().Time();
    // Callbacks may create tweens (they wait in fresh_ for the next pass) but never touch this list, so it can
    // be compacted as it goes; it owns each core while the core's callbacks run.
    Pass pass{lists_[IndexOf(type)], type, time.deltaTime,
              type == UpdateType::Fixed ? time.fixedDeltaTime : time.unscaledDeltaTime};
    std::size_t i = 0;
    while (i < pass.list.size()) {
        if (pass.list[i].tween->plain()) {
            switch (pass.list[i].plain.value) {
                case PlainValue::Float:
                    i = RunPlain<float>(pass, i);
                    continue;
                case PlainValue::Int:
                    i = RunPlain<int>(pass, i);
                    continue;
                case PlainValue::Vector2:
                    i = RunPlain<Vector2>(pass, i);
                    continue;
                case PlainValue::Vector3:
                    i = RunPlain<Vector3>(pass, i);
                    continue;
                case PlainValue::Vector4:
                    i = RunPlain<Vector4>(pass, i);
                    continue;
                case PlainValue::Color:
                    i = RunPlain<Color>(pass, i);
                    continue;
                case PlainValue::Quaternion:
                    i = RunPlain<Quaternion>(pass, i);
                    continue;
                case PlainValue::None:
                    break;
            }
        }
        TweenCore& tween = *pass.list[i].tween;
        if (Driven(tween) && tween.updateType() == type) {
            tween.Update(tween.FrameDelta(pass.scaled, pass.unscaled));
        }
        Settle(pass, i);
        ++i;
    }
    pass.list.resize(pass.kept);
}

template <class T>
std::size_t TweenManager::RunPlain(Pass& pass, std::size_t i) {
    // Nothing but the pass itself changes the list while it runs (see Run); local copies spare the loop
    // reloading what game code cannot change. The compaction point is kept here too, and handed to Settle.
    Entry* const entries = pass.list.data();
    const std::size_t size = pass.list.size();
    const double scaled = pass.scaled;
    const double unscaled = pass.unscaled;
    const double deltas[2] = {scaled, unscaled};
    std::size_t kept = pass.kept;
    auto settle = [&] {
        pass.kept = kept;
        Settle(pass, i);
        kept = pass.kept;
    };
    for (; i < size; ++i) {
        if (i + kPrefetchAhead < size) {
            __builtin_prefetch(entries[i + kPrefetchAhead].tween->PlainState(), 1);
        }
        Entry& entry = entries[i];
        auto& tween = static_cast<ValueTweenCore<T>&>(*entry.tween);
        if (!tween.plain() || entry.plain.value != PlainValueOf<T>()) {
            break;
        }
        if (!tween.StepPlain(entry.plain, deltas)) {
            tween.Update(tween.FrameDelta(scaled, unscaled));
            settle();
        } else if (tween.plain()) {
            if (kept != i) {
                entries[kept] = std::move(entry);
            }
            ++kept;
        } else {
            settle();
        }
    }
    pass.kept = kept;
    return i;
}

void TweenManager::Settle(Pass& pass, std::size_t i) {
    Entry& entry = pass.list[i];
    TweenCore& tween = *entry.tween;
    if (!Driven(tween)) {
        if (!tween.nested()) {
            tween.ReleaseFunctions();
        }
        return;
    }
    if (tween.updateType() != pass.type) {
        fresh_.push_back(std::move(entry.tween));  // its kind changed: it moves at the next pass
        return;
    }
    if (tween.plain()) {
        entry.plain = tween.Plain();  // callbacks may have changed its settings during the update
    }
    pass.Keep(i);
}

}  // namespace corvane::platform
