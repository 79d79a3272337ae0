/*
 * Turns on activation for the load behind the instance and returns a handle to that same
 * operation, without activating the scene itself.
 */
#include "platform/content/SceneInstance.h"

#include "platform/content/SceneOperations.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

AsyncOperation SceneInstance::ActivateAsync() const {
    if (!load_) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    load_->SetAllowSceneActivation(true);
    return AsyncOperation(load_);
}

}  // namespace corvane::platform
