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
    actions_.push_back(std::move(action));
}

bool ActionQueue::TryInvokeNext() {
    if (actions_.empty()) {
        return false;
    }
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action();
    return true;
}

void ActionQueue::Clear() {
    actions_.clear();
}

void ActionQueue::ClearAll() {
    Clear();
}

}  // namespace corvane
