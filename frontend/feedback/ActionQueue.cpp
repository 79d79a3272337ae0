/*
 * Holds deferred actions in a deque: Enqueue adds at the back, TryInvokeNext runs one from the
 * front per call, and Clear drops those still waiting.
 */
#include "frontend/feedback/ActionQueue.h"

#include <utility>

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void ActionQueue::Enqueue(Action action) {
    // Refused here rather than failing later, far from whoever queued it.
    if (!action) {
        throw ArgumentNullError("action");
    }
    runtime_->actions.push_back(std::move(action));
}

bool ActionQueue::TryInvokeNext() {
    if (runtime_->actions.empty()) {
        return false;
    }
    // Moved into a local because the pop destroys the front element. An action that throws is
    // already off the queue and is not run again.
    Action action = std::move(runtime_->actions.front());
    runtime_->actions.pop_front();
    action();
    return true;
}

void ActionQueue::Clear() {
    runtime_->actions.clear();
}

void ActionQueue::ClearAll() {
    Clear();
}

}  // namespace corvane
