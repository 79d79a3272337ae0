/*
 * Drives the exchange tool from the aim ray to the manager's queue. Initialize must bind the
 * manager and ray source and build the strategies before Update does anything. Strategies share
 * one hit buffer, which Raycast overwrites for each active strategy and sorts so that its front is
 * the nearest hit.
 */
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

void Exchanger::Initialize(InterfaceRef<IRaySource> raySource, Ref<TrackedObjectSet> selection,
                           std::shared_ptr<const UniqueList<ExchangeRequest>> rules, Ref<ExchangeManager> manager) {
    if (!manager) {
        throw ArgumentNullError("manager");
    }
    if (!raySource) {
        throw ArgumentNullError("raySource");
    }
    runtime_->manager = std::move(manager);
    runtime_->raySource = std::move(raySource);
    runtime_->warnedNoRaySource = false;
    runtime_->hitComparer = HitDistanceComparer();
    IExchangeable* own = ownExchangeable.Value();
    runtime_->strategies[0] = std::make_unique<DirectHitStrategy>(
        own != nullptr ? ExchangeableRef(*own) : ExchangeableRef(), std::move(rules));
    // The callback captures this component. Runtime state is not carried over to a copy, so a copy
    // needs its own Initialize and never raises the original's event.
    runtime_->strategies[1] = std::make_unique<PairSelectStrategy>(
        std::move(selection), [this](const ExchangeFireResult& result) { RaiseFired(result); });
    runtime_->strategies[2] = std::make_unique<AchievementExchangeStrategy>(achievement);
    // Set last: when a null rule list makes the first strategy's constructor raise during the
    // first call, the component stays idle.
    runtime_->isInitialized = true;
}

void Exchanger::RaiseFired(const ExchangeFireResult& result) {
    Fired.Raise(result);
}

int Exchanger::Raycast() {
    const Ray ray = runtime_->raySource->GetRay();
    const int count = Physics::RaycastNonAlloc(ray, runtime_->hitBuffer, std::numeric_limits<float>::max(), layerMask,
                                               QueryTriggerInteraction::UseGlobal);
    if (count > 1) {
        // Sorts only the slots this cast filled, since later ones may hold hits of an earlier
        // cast. With a count of 3, slots 0 to 2 are sorted and the other 125 stay untouched.
        std::sort(runtime_->hitBuffer.begin(), runtime_->hitBuffer.begin() + count, runtime_->hitComparer);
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
    if (runtime_->raySource) {
        return true;
    }
    // The flag keeps a lost source from logging every frame; Initialize clears it, so losing the
    // next source warns again.
    if (!runtime_->warnedNoRaySource) {
        runtime_->warnedNoRaySource = true;
        Debug::LogWarning(kNoRaySourceWarning, this);
    }
    return false;
}

void Exchanger::Update() {
    if (!runtime_->isInitialized || !HasRaySource()) {
        return;
    }
    std::shared_ptr<ExchangePair> request;
    for (const auto& strategy : runtime_->strategies) {
        if (!strategy->IsActive()) {
            continue;
        }
        // Cast only after IsActive, so a frame without input costs no raycast. A strategy that
        // fails lets the next one try.
        const int count = Raycast();
        if (strategy->TryCreate(runtime_->hitBuffer, count, request)) {
            break;
        }
    }
    if (!request) {
        return;
    }
    runtime_->manager->Enqueue(request);
}

}  // namespace corvane
