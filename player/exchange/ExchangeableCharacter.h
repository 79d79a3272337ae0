#pragma once

#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "player/exchange/ExchangeableObject.h"

namespace corvane {

class PlayerMover;

// The player's own exchangeable. While an exchange runs it takes control away (gameplay input, the mover, the
// player's colliders), travels to its target along an eased path on the physics clock and reports the
// travel's progress. Control comes back at the end of the finish, or after a cancel once the travel has
// ended, unless the player died meanwhile. Control taken never outlives the exchange: when the character is
// disabled, deactivated or destroyed (its scene unloaded with it) while holding it, it gives it back then; a
// dead player's character gives back only the gameplay input, which the whole game shares.
class ExchangeableCharacter : public ExchangeableObject {
public:
    static constexpr const char* kNonPositiveSpeedWarning =
        "The character's move speed is not positive; it moves to its exchange target at once.";

    ExchangeableCharacter() = default;

    platform::Ref<PlayerMover> playerMover;
    // Disabled during an exchange.
    std::vector<platform::Ref<platform::Collider>> colliders;
    // Metres per second; a non-positive speed moves at once.
    float moveSpeed = 10.0f;
    // Maps the time fraction to the path fraction; clamped to [0, 1].
    platform::AnimationCurve moveCurve;
    // Raised every travel step with the raw time fraction (it may exceed 1 on the last step).
    platform::Event<float> MoveProgress;
    // The travel while it runs; cleared when it ends normally.
    platform::ResetOnCopy<platform::CoroutineHandle> moveRoutine;

    platform::Coroutine Prepare() override;
    platform::Coroutine MoveTo(platform::Vector3 target) override;
    platform::Coroutine Finish(platform::Vector3 offset) override;
    void CancelExchange() override;
    void OnDisable() override;

    // Whether an exchange took control that has not been given back yet.
    bool HoldsControl() const { return runtime_->holdsControl; }

    // Input, movement and colliders off.
    void DisableControl();
    // Input, movement and colliders on.
    void EnableControl();
    void SetCollidersEnabled(bool enabled);

private:
    struct Runtime {
        bool holdsControl = false;
        // A cancel came while the travel ran: control comes back when the travel ends.
        bool restoreAfterTravel = false;
    };

    platform::Coroutine MoveOverTime(platform::Vector3 target, float duration, bool waitForStep);
    // Control is not handed back to a dead player: it keeps holding it until it goes (OnDisable).
    void EnableControlUnlessDead();
    static bool IsPlayerDead();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
