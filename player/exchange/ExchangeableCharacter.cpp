#include "player/exchange/ExchangeableCharacter.h"

#include <utility>

#include "foundation/input/InputService.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/health/PlayerHealth.h"
#include "player/movement/PlayerMover.h"

namespace corvane {

using namespace corvane::platform;

Coroutine ExchangeableCharacter::Prepare() {
    DisableControl();
    co_await ExchangeableObject::Prepare();
}

Coroutine ExchangeableCharacter::MoveTo(Vector3 target) {
    const Vector3 start = GetPosition();
    const float distance = Vector3::Distance(start, target);
    // A zero or negative speed would make the travel endless or instant in the wrong way; the target is set
    // at the next physics step instead.
    const bool validSpeed = moveSpeed > 0.0f;
    if (!validSpeed) {
        Debug::LogWarning(kNonPositiveSpeedWarning, this);
    }
    const float duration = validSpeed ? distance / moveSpeed : 0.0f;
    moveRoutine = StartCoroutine(MoveOverTime(target, duration, !validSpeed));
    co_await moveRoutine;
}

Coroutine ExchangeableCharacter::MoveOverTime(Vector3 target, float duration, bool waitForStep) {
    const Vector3 start = GetPosition();
    if (waitForStep) {
        co_await WaitForFixedUpdate{};
    }
    float elapsed = 0.0f;
    while (duration > elapsed) {
        co_await WaitForFixedUpdate{};
        elapsed += Time::fixedDeltaTime();
        const float fraction = elapsed / duration;
        const float t = Mathf::Clamp01(moveCurve.Evaluate(fraction));
        SetPosition(start + (target - start) * t);
        MoveProgress.Raise(fraction);
    }
    SetPosition(target);
    moveRoutine = CoroutineHandle();
    if (std::exchange(runtime_->restoreAfterTravel, false)) {
        EnableControlUnlessDead();
    }
}

Coroutine ExchangeableCharacter::Finish(Vector3 offset) {
    co_await ExchangeableObject::Finish(offset);
    EnableControlUnlessDead();
}

void ExchangeableCharacter::CancelExchange() {
    ExchangeableObject::CancelExchange();
    // No new routine is started here: the cancel may come from a teardown in which this object can run none.
    if (moveRoutine.IsRunning()) {
        runtime_->restoreAfterTravel = true;
    } else {
        EnableControlUnlessDead();
    }
}

void ExchangeableCharacter::OnDisable() {
    ExchangeableObject::OnDisable();
    // The exchange's routines may never reach the finish or the cancel now (the player leaves with its scene,
    // or the manager goes with it), and the gameplay input belongs to the whole game, not to this player.
    if (!runtime_->holdsControl) {
        return;
    }
    if (!IsPlayerDead()) {
        EnableControl();
        return;
    }
    // A dead player keeps its mover and colliders off, but the next player needs the input this one took.
    runtime_->holdsControl = false;
    runtime_->restoreAfterTravel = false;
    if (InputService::HasInstance()) {
        InputService::SetGameplayInputEnabled(true);
    }
}

void ExchangeableCharacter::DisableControl() {
    runtime_->holdsControl = true;
    runtime_->restoreAfterTravel = false;
    InputService::SetGameplayInputEnabled(false);
    playerMover->movementEnabled = false;
    SetCollidersEnabled(false);
}

void ExchangeableCharacter::EnableControl() {
    runtime_->holdsControl = false;
    runtime_->restoreAfterTravel = false;
    // Teardown may have taken the service, the mover or a collider first; what is gone needs nothing back.
    if (InputService::HasInstance()) {
        InputService::SetGameplayInputEnabled(true);
    }
    if (playerMover) {
        playerMover->movementEnabled = true;
    }
    SetCollidersEnabled(true);
}

void ExchangeableCharacter::EnableControlUnlessDead() {
    if (!IsPlayerDead()) {
        EnableControl();
    }
}

bool ExchangeableCharacter::IsPlayerDead() {
    const Ref<PlayerHealth> health = PlayerHealth::Instance();
    return health && health->state == HealthState::Dead;
}

void ExchangeableCharacter::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : colliders) {
        if (collider) {
            collider->SetEnabled(enabled);
        }
    }
}

}  // namespace corvane
