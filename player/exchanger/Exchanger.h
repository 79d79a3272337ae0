#pragma once

#include <array>
#include <memory>

#include "foundation/core/HitDistanceComparer.h"
#include "foundation/store/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/RaycastHit.h"
#include "player/aim/IRaySource.h"
#include "player/exchange/ExchangeFireResult.h"
#include "player/exchange/ExchangeRequest.h"
#include "player/exchange/IExchangeStrategy.h"
#include "player/exchange/IExchangeable.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchange/UniqueList.h"

namespace corvane {

class ExchangeManager;

// The player's exchange tool. Once a frame it asks its strategies (direct hit, pair select, achievement) in
// that order whether their input fired; each active one gets a fresh cast of the aim ray, and the first that
// makes a request ends the round; that request goes to the manager's queue. Idle until initialised, and while
// its ray source is gone (one warning), until Initialize binds a live one.
class Exchanger : public platform::Behaviour {
public:
    static constexpr int kHitBufferSize = 128;
    static constexpr const char* kNoRaySourceWarning =
        "The exchange tool's aim ray source is gone (the camera rig was destroyed); it stops aiming until a new "
        "one is bound.";

    Exchanger() = default;

    // Raised for every shot of the pair strategy, inside the update.
    platform::Event<const ExchangeFireResult&> Fired;
    platform::Event<> Enabled;
    platform::Event<> Disabled;

    // Configuration: the player's own exchangeable, A of every direct-hit request.
    platform::InterfaceRef<IExchangeable> ownExchangeable;
    int layerMask = -1;
    platform::Ref<Achievement> achievement;

    // Keeps the manager and the ray source and builds the strategies. The rule list is the exchange rule
    // set's, shared with it. A missing manager, ray source or list raises an argument-null error.
    virtual void Initialize(platform::InterfaceRef<IRaySource> raySource, platform::Ref<TrackedObjectSet> selection,
                            std::shared_ptr<const UniqueList<ExchangeRequest>> rules,
                            platform::Ref<ExchangeManager> manager);
    void RaiseFired(const ExchangeFireResult& result);
    // Casts the aim ray into the hit buffer and sorts the hits by distance; returns the count.
    int Raycast();

    bool isInitialized() const { return runtime_->isInitialized; }
    const std::array<platform::RaycastHit, kHitBufferSize>& hitBuffer() const { return runtime_->hitBuffer; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::array<platform::RaycastHit, kHitBufferSize> hitBuffer{};
        platform::Ref<ExchangeManager> manager{};
        platform::InterfaceRef<IRaySource> raySource{};
        HitDistanceComparer hitComparer{};
        std::array<std::unique_ptr<IExchangeStrategy>, 3> strategies{};
        bool isInitialized = false;
        bool warnedNoRaySource = false;
    };

    // False, with one warning until a new source is bound, when the ray source was destroyed.
    bool HasRaySource();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
