#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "platform/tween/PlainTweenState.h"

namespace corvane::platform {

class TweenCore;
struct ObjectSlot;

// The root tweens of one update kind in creation order, as the kit owns them: for each, the tween and, in
// contiguous arrays side by side, its clock and its plain state (see PlainTweenState), both valid while the
// tween is attached. The clock is apart from the state so that a frame writes only the clocks.
//
// An attached tween knows its index here; the store keeps that index right as entries move, and detaches
// every tween before it goes, so a handle that outlives the engine reads the tween's own fields.
class TweenStore {
public:
    struct Entry {
        std::shared_ptr<TweenCore> tween;
        const ObjectSlot* target = nullptr;  // the bound target's slot while attached with one
    };

    TweenStore() = default;
    ~TweenStore();
    TweenStore(const TweenStore&) = delete;
    TweenStore& operator=(const TweenStore&) = delete;

    std::size_t size() const { return entries_.size(); }
    double* positions() { return positions_.data(); }
    PlainTweenState* states() { return states_.data(); }
    Entry* entries() { return entries_.data(); }
    const std::vector<Entry>& entryList() const { return entries_; }

    // A new tween at the end, detached.
    void Append(std::shared_ptr<TweenCore> tween);
    // Moves entry `from` to the earlier index `to` (over an entry that left).
    void Move(std::size_t from, std::size_t to);
    // Drops every entry from index `size` on (all moved or left).
    void Truncate(std::size_t size);
    // Attaches the tween at index i, which must qualify (TweenCore::QualifiesPlain).
    void Attach(std::size_t i);

    // Debug builds check each short-path frame against the tween itself: the store's copy of its settings against
    // a fresh one, and the eased fraction against the general update's.
    static void CheckShortPath(const PlainTweenState& state, double position, const Entry& entry, float eased);
    // For a tween eased by a curve: the eased fraction at `position` (the curve stays with the tween).
    static float CurveEased(const Entry& entry, double position);

private:
    std::vector<double> positions_;
    std::vector<PlainTweenState> states_;
    std::vector<Entry> entries_;
};

// How far ahead in the store a pass asks for what an attached tween keeps outside it (values, setter, target):
// those sit apart in memory, in lines the hardware does not fetch ahead by itself.
inline constexpr std::size_t kPlainPrefetchAhead = 8;

inline void PrefetchOutside(const PlainTweenState& state, const TweenStore::Entry& entry) {
    if (state.Has(PlainTweenState::kValuesInTween)) {
        __builtin_prefetch(GetPointer<const void>(state.values));
    }
    if (state.Has(PlainTweenState::kSetterInTween)) {
        __builtin_prefetch(GetPointer<const void>(state.setter));
    }
    if (state.Has(PlainTweenState::kTarget)) {
        __builtin_prefetch(entry.target);
    }
}

// One pass of the kit over a store, as the runs of plain tweens see it (see PlainRuns): entries before `kept`
// are the ones kept so far, compacted as the pass goes.
struct PlainPass {
    TweenStore& store;
    double* positions;
    const PlainTweenState* states;
    TweenStore::Entry* entries;
    std::size_t size;
    std::size_t kept;
    double deltas[2];  // the frame's scaled and unscaled times
    // Where a run stopped at a tween that left: its move, and what its setter threw, if anything.
    double from = 0.0;
    double to = 0.0;
    std::exception_ptr failure;
};

}  // namespace corvane::platform
