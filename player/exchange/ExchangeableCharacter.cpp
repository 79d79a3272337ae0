#include "player/exchange/ExchangeableCharacter.h"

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
}

Coroutine ExchangeableCharacter::Finish(Vector3 offset) {
    co_await ExchangeableObject::Finish(offset);
    EnableControlUnlessDead();
}

void ExchangeableCharacter::CancelExchange() {
    ExchangeableObject::CancelExchange();
    StartCoroutine(RestoreControlAfterMove());
}

Coroutine ExchangeableCharacter::RestoreControlAfterMove() {
    co_await moveRoutine;
    EnableControlUnlessDead();
}

void ExchangeableCharacter::DisableControl() {
    InputService::SetGameplayInputEnabled(false);
    playerMover->movementEnabled = false;
    SetCollidersEnabled(false);
}

void ExchangeableCharacter::EnableControl() {
    InputService::SetGameplayInputEnabled(true);
    playerMover->movementEnabled = true;
    SetCollidersEnabled(true);
}

void ExchangeableCharacter::EnableControlUnlessDead() {
    const Ref<PlayerHealth> health = PlayerHealth::Instance();
    if (health && health->state == HealthState::Dead) {
        return;
    }
    EnableControl();
}

void ExchangeableCharacter::SetCollidersEnabled(bool enabled) {
    for (const Ref<Collider>& collider : colliders) {
        collider->SetEnabled(enabled);
    }
}

}  // namespace corvane
