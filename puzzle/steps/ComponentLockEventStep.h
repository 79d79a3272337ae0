#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "player/checkpoints/Checkpoint.h"
#include "player/spawning/Respawner.h"

namespace corvane {

// Waits until the body that the respawner last spawned is locked. A respawn while it waits moves the wait to
// the new body. Without a spawned body, or one without a lockable body, the action is a null-reference error.
class ComponentLockEventStep : public Checkpoint {
public:
    platform::Ref<Respawner> Source;

    const platform::Ref<platform::GameObject>& Target() const { return runtime_->target; }
    bool Done() const { return runtime_->done; }
    void MarkDone(LockableBody& body);
    void SetTarget(platform::Ref<platform::GameObject> target);

    // Follows the respawner before the level script runs.
    void Awake() override;
    platform::Coroutine Execute() override;

private:
    void ListenTo(LockableBody& body);

    struct Runtime {
        platform::Ref<platform::GameObject> target;
        bool done = false;
        bool waiting = false;
        platform::Subscription spawns;
        platform::Subscription lock;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
