#pragma once

#include <memory>

#include "platform/core/Coroutine.h"

namespace corvane::platform {

class SceneOperation;

// The engine's handle to an asynchronous scene load or unload. An empty operation (what a refused request
// gives) raises NullReferenceError when read. Routines may `co_await` it.
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::shared_ptr<SceneOperation> operation) : operation_(std::move(operation)) {}

    explicit operator bool() const { return static_cast<bool>(operation_); }

    bool isDone() const;
    // 0 while waiting, 0.9 while a load is held back from activation, 1 when done.
    float progress() const;
    int priority() const;
    void SetPriority(int priority);
    // A load with this off stops before activation until it is turned on.
    bool allowSceneActivation() const;
    void SetAllowSceneActivation(bool allow);

    CustomWait ToWait() const;

private:
    SceneOperation& Checked() const;

    std::shared_ptr<SceneOperation> operation_;
};

}  // namespace corvane::platform
