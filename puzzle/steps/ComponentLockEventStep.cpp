/*
 * Holds a script step open until a body's Locked event arrives. From Awake on, Spawned keeps the
 * target current; Execute subscribes to that target's body and checks done once per frame, and
 * MarkDone, called by the event, ends the loop.
 */
#include "puzzle/steps/ComponentLockEventStep.h"

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void ComponentLockEventStep::Awake() {
    if (Source) {
        runtime_->spawns = Source->Spawned.Subscribe(this, &ComponentLockEventStep::SetTarget);
    }
}

void ComponentLockEventStep::MarkDone(LockableBody& /*body*/) {
    runtime_->done = true;
}

void ComponentLockEventStep::SetTarget(Ref<GameObject> target) {
    runtime_->target = std::move(target);
    // Outside a wait only the target is stored; Execute looks up its body itself.
    if (!runtime_->waiting) {
        return;
    }
    // The old body is gone with its respawn; locking the new one is what the script waits for now.
    runtime_->lock.Reset();
    if (runtime_->target) {
        if (const Ref<LockableBody> body = runtime_->target->GetComponent<LockableBody>()) {
            ListenTo(*body);
        }
    }
}

void ComponentLockEventStep::ListenTo(LockableBody& body) {
    runtime_->lock = body.Locked.Subscribe(this, &ComponentLockEventStep::MarkDone);
}

Coroutine ComponentLockEventStep::Execute() {
    const Ref<LockableBody> body = runtime_->target->GetComponent<LockableBody>();
    if (!body) {
        throw NullReferenceError("ComponentLockEventStep '" + name() + "': the spawned object has no LockableBody");
    }
    ListenTo(*body);
    // Cleared on each run, so a lock seen in an earlier run does not end this one at once.
    runtime_->done = false;
    runtime_->waiting = true;
    while (!runtime_->done) {
        co_await NextFrame{};
    }
    runtime_->waiting = false;
}

}  // namespace corvane
