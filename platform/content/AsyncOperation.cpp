/*
 * Forwards progress, priority and activation control to the scene operation behind the handle.
 * Checked guards each of these calls and throws NullReferenceError when there is no operation,
 * while ToWait accepts an empty handle and returns a default wait.
 */
#include "platform/content/AsyncOperation.h"

#include "platform/content/SceneOperations.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

SceneOperation& AsyncOperation::Checked() const {
    if (!operation_) {
        throw NullReferenceError("Object reference not set to an instance of an object.");
    }
    return *operation_;
}

bool AsyncOperation::isDone() const {
    return Checked().isDone();
}
float AsyncOperation::progress() const {
    return Checked().progress();
}
int AsyncOperation::priority() const {
    return Checked().priority;
}
void AsyncOperation::SetPriority(int priority) {
    Checked().priority = priority;
}
bool AsyncOperation::allowSceneActivation() const {
    return Checked().allowSceneActivation();
}
void AsyncOperation::SetAllowSceneActivation(bool allow) {
    Checked().SetAllowSceneActivation(allow);
}

CustomWait AsyncOperation::ToWait() const {
    // The wait captures its own copy of the pointer, so it does not depend on this object staying
    // alive.
    auto operation = operation_;
    if (!operation) {
        return CustomWait{};
    }
    // The condition is true while waiting must go on, hence the negation.
    return CustomWait{[operation] { return !operation->isDone(); }};
}

}  // namespace corvane::platform
