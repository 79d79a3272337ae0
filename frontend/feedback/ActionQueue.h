#pragma once

#include <deque>
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// A first-in first-out queue of deferred actions; the scene decides what feeds and drains it.
class ActionQueue : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    ActionQueue() = default;

    // An empty action raises an argument-null error and is not queued.
    void Enqueue(Action action);
    // Takes the oldest action off the queue before running it, so the action may queue or clear freely. False
    // when the queue was empty.
    bool TryInvokeNext();
    void Clear();
    // The same as Clear, as a separate target for scene events.
    void ClearAll();

    std::size_t Count() const { return runtime_->actions.size(); }

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::deque<Action> actions{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
