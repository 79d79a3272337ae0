/*
 * Wraps the base exchange steps in a lock on the prop: Prepare forces a release before locking,
 * and Finish and CancelExchange each remove the lock held in this component's name.
 */
#include "player/grab/GrabbableObject.h"

namespace corvane {

using namespace corvane::platform;

Coroutine GrabbableObject::Prepare() {
    grabTarget->ForceRelease();
    grabTarget->SetLock(Ref<Component>(this), LockState::None());
    co_await ExchangeableObject::Prepare();
}

Coroutine GrabbableObject::Finish(Vector3 offset) {
    co_await ExchangeableObject::Finish(offset);
    grabTarget->RemoveLock(Ref<Component>(this));
}

void GrabbableObject::CancelExchange() {
    grabTarget->RemoveLock(Ref<Component>(this));
    ExchangeableObject::CancelExchange();
}

}  // namespace corvane
