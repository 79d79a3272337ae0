/*
 * Keeps three parallel arrays in step, so index i names one tween's clock, plain state and owner.
 * Append adds a detached row; Attach fills it from the tween, whose clock then lives here, found
 * through the index the tween stores. A pass closes gaps by moving rows down with Move, then cuts
 * off the leftover tail with Truncate.
 */
#include "platform/tween/TweenStore.h"

#include <bit>
#include <cstdint>
#include <utility>

#include "platform/core/Object.h"
#include "platform/tween/TweenCore.h"

namespace corvane::platform {

TweenStore::~TweenStore() {
    for (const Entry& entry : entries_) {
        if (entry.tween->store_ == this) {
            entry.tween->Detach();
        }
    }
}

void TweenStore::Append(std::shared_ptr<TweenCore> tween) {
    positions_.push_back(0.0);
    states_.emplace_back();  // zeroed: detached
    entries_.push_back(Entry{std::move(tween), nullptr});
}

void TweenStore::Move(std::size_t from, std::size_t to) {
    positions_[to] = positions_[from];
    states_[to] = states_[from];
    entries_[to] = std::move(entries_[from]);
    // An attached tween moved from 5 to 3 would otherwise still look up its clock at 5; a detached
    // one gets its index in Attach.
    if (states_[to].Has(PlainTweenState::kAttached)) {
        entries_[to].tween->storeIndex_ = static_cast<std::uint32_t>(to);
    }
}

// Rows emptied by Move hold a null tween, which the destructor's loop must not meet.
void TweenStore::Truncate(std::size_t size) {
    positions_.resize(size);
    states_.resize(size);
    entries_.resize(size);
}

void TweenStore::Attach(std::size_t i) {
    Entry& entry = entries_[i];
    TweenCore& tween = *entry.tween;
    tween.FillPlainState(states_[i]);
    // The tween's own clock is current here, as store_ is set only below.
    positions_[i] = tween.fullPosition_;
    entry.target = tween.hasTarget_ ? tween.targetSlot_.get() : nullptr;
    tween.store_ = this;
    tween.storeIndex_ = static_cast<std::uint32_t>(i);
}

void TweenStore::CheckShortPath(const PlainTweenState& state, double position, const Entry& entry, float eased) {
    TweenCore& tween = *entry.tween;
    PlainTweenState fresh{};
    tween.FillPlainState(fresh);
    ShortPathCheck(SameSettings(fresh, state), "the store's settings differ from the tween's own");
    ShortPathCheck(tween.Position() == position, "the tween reads another position than the store's");
    ShortPathCheck(static_cast<double>(state.duration) == tween.duration_, "the duration is no float");
    ShortPathCheck(state.FullDuration() == tween.FullDuration(), "the full duration differs from the tween's own");
    ShortPathCheck(entry.target == (tween.hasTarget_ ? tween.targetSlot_.get() : nullptr),
                   "the store's target differs from the tween's own");
    // Comparing bits tells 0.0 from -0.0.
    ShortPathCheck(
        std::bit_cast<std::uint32_t>(eased) == std::bit_cast<std::uint32_t>(tween.EasedFraction(position, true)),
        "the eased fraction differs from the general update's");
}

float TweenStore::CurveEased(const Entry& entry, double position) {
    // Forward, because only tweens playing forward qualify.
    return entry.tween->EasedFraction(position, true);
}

}  // namespace corvane::platform
