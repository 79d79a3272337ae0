#pragma once

#include <deque>
#include <functional>

#include "platform/core/Behaviour.h"

namespace corvane {

// A first-in first-out queue of deferred actions; the scene decides what feeds and drains it.
class ActionQueue : public platform::Behaviour {
public:
    using Action = std::function<void()>;

    ActionQueue() = default;
    // Queued actions belong to the running object: a copy starts empty.
    ActionQueue(const ActionQueue& other) : Behaviour(other) {}

    // An empty action raises an argument-null error and is not queued.
    void Enqueue(Action action);
    // Takes the oldest action off the queue before running it, so the action may queue or clear freely. False
    // when the queue was empty.
    bool TryInvokeNext();
    void Clear();
    // The same as Clear, as a separate target for scene events.
    void ClearAll();

    std::size_t Count() const { return actions_.size(); }

private:
    std::deque<Action> actions_;
};

}  // namespace corvane
