#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>

#include "platform/core/Ref.h"
#include "platform/physics/RaycastHit.h"
#include "player/exchange/ExchangeFireResult.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchange/IExchangeStrategy.h"
#include "player/exchange/TrackedObjectSet.h"

namespace corvane {

// The mark action: each shot marks or unmarks the exchangeable under the aim in the selection; the shot that
// completes two marks turns them into a pair. Every shot is reported through the fired callback.
class PairSelectStrategy : public IExchangeStrategy {
public:
    using FiredCallback = std::function<void(const ExchangeFireResult&)>;
    struct ToggleResult {
        bool done = false;
        ExchangeFireKind kind = ExchangeFireKind::None;
    };

    PairSelectStrategy(platform::Ref<TrackedObjectSet> selection, FiredCallback fired)
        : selection_(std::move(selection)), fired_(std::move(fired)) {}

    bool IsActive() override;
    bool TryCreate(std::span<const platform::RaycastHit> hits, int count,
                   std::shared_ptr<ExchangePair>& request) override;

    // A member leaves through the remove attempt, any other object joins through the add attempt.
    ToggleResult Toggle(const ExchangeableRef& object, const platform::RaycastHit& hit);
    // False while the selection holds fewer members than the buffer has slots.
    bool TryGetSelection(std::span<ExchangeableRef> buffer) const;

private:
    platform::Ref<TrackedObjectSet> selection_;
    FiredCallback fired_;
    std::array<ExchangeableRef, 2> pairBuffer_;
};

}  // namespace corvane
