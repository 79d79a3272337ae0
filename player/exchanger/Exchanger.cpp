#include "player/exchanger/Exchanger.h"

#include <algorithm>
#include <limits>

#include "foundation/store/AchievementExchangeStrategy.h"
#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/physics/Physics.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeableRef.h"
#include "player/exchanger/DirectHitStrategy.h"
#include "player/exchanger/PairSelectStrategy.h"

namespace corvane {

using namespace corvane::platform;

Exchanger::Exchanger(const Exchanger& other)
    : Behaviour(other),
      ownExchangeable(other.ownExchangeable),
      layerMask(other.layerMask),
      achievement(other.achievement) {}

void Exchanger::Initialize(InterfaceRef<IRaySource> raySource, Ref<TrackedObjectSet> selection,
                           std::shared_ptr<const UniqueList<ExchangeRequest>> rules, Ref<ExchangeManager> manager) {
    if (!manager) {
        throw ArgumentNullError("manager");
    }
    if (!raySource) {
        throw ArgumentNullError("raySource");
    }
    manager_ = std::move(manager);
    raySource_ = std::move(raySource);
    runtime_->warnedNoRaySource = false;
    hitComparer_ = HitDistanceComparer();
    IExchangeable* own = ownExchangeable.Value();
    strategies_[0] = std::make_unique<DirectHitStrategy>(own != nullptr ? ExchangeableRef(*own) : ExchangeableRef(),
                                                         std::move(rules));
    strategies_[1] = std::make_unique<PairSelectStrategy>(
        std::move(selection), [this](const ExchangeFireResult& result) { RaiseFired(result); });
    strategies_[2] = std::make_unique<AchievementExchangeStrategy>(achievement);
    isInitialized_ = true;
}

void Exchanger::RaiseFired(const ExchangeFireResult& result) {
    Fired.Raise(result);
}

int Exchanger::Raycast() {
    const Ray ray = raySource_->GetRay();
    const int count = Physics::RaycastNonAlloc(ray, hitBuffer_, std::numeric_limits<float>::max(), layerMask,
                                               QueryTriggerInteraction::UseGlobal);
    if (count > 1) {
        std::sort(hitBuffer_.begin(), hitBuffer_.begin() + count, hitComparer_);
    }
    return count;
}

void Exchanger::OnEnable() {
    Enabled.Raise();
}

void Exchanger::OnDisable() {
    Disabled.Raise();
}

bool Exchanger::HasRaySource() {
    if (raySource_) {
        return true;
    }
    if (!runtime_->warnedNoRaySource) {
        runtime_->warnedNoRaySource = true;
        Debug::LogWarning(kNoRaySourceWarning, this);
    }
    return false;
}

void Exchanger::Update() {
    if (!isInitialized_ || !HasRaySource()) {
        return;
    }
    std::shared_ptr<ExchangePair> request;
    for (const auto& strategy : strategies_) {
        if (!strategy->IsActive()) {
            continue;
        }
        const int count = Raycast();
        if (strategy->TryCreate(hitBuffer_, count, request)) {
            break;
        }
    }
    if (!request) {
        return;
    }
    manager_->Enqueue(request);
}

}  // namespace corvane
