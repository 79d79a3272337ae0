#pragma once

#include <array>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "player/exchange/ExchangeableObject.h"

namespace corvane {

// An exchangeable body that can explode. An explosion waits until the explosive is out of any exchange, raises
// Detonating, waits the fuse, tells every blast receiver in its radius that it can see from its centre, raises
// Exploded, turns its own collider off and leaves play a moment later. The explosion is a coroutine on the
// explosive; nothing stops a second one from running beside the first.
class ExplosiveObject : public ExchangeableObject {
public:
    static constexpr int kOverlapCapacity = 32;
    static constexpr float kFinishDelay = 0.1f;
    static constexpr float kMinDirectionLength = 0.00001f;

    // Raised when the detonation starts, a fuse before the blast.
    platform::Event<> Detonating;
    // Raised after the blast receivers were told, also when none was.
    platform::Event<> Exploded;

    float Radius = 0.0f;     // metres: the overlap sphere and the length of each line-of-sight ray
    float FuseDelay = 0.3f;  // scaled seconds between Detonating and the blast
    platform::LayerMask OverlapMask = 0;
    platform::LayerMask SightMask = 0;                // what blocks or receives the blast
    platform::Ref<platform::Collider> BlastCollider;  // required by the explosion

    // Starts one explosion routine on this component.
    void StartExplosion();
    // Turns BlastCollider off; a missing collider is a null-reference error.
    void DisableCollider();
    // The last step of an explosion: takes the explosive's object out of play.
    virtual void OnExplosionFinished();

    const std::array<platform::Ref<platform::Collider>, kOverlapCapacity>& OverlapBuffer() const {
        return runtime_->overlapBuffer;
    }

protected:
    platform::Coroutine Explode();

private:
    struct Runtime {
        std::array<platform::Ref<platform::Collider>, kOverlapCapacity> overlapBuffer{};
    };

    // Tells each receiver among the gathered colliders whose own collider the ray from the centre hits first.
    void Blast(const platform::Vector3& centre);

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
