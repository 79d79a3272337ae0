/*
 * Lets copies of a handle read one shared OperationState and runs the completion sequence on that
 * record. Status, PercentComplete, OperationException and Completed go through Checked, which
 * throws once the record is absent or released. Complete stores the outcome before it raises the
 * events, so handlers see the final status.
 */
#include "platform/content/AsyncOperationHandle.h"

#include "platform/content/ContentRuntime.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace corvane::platform {

bool AsyncOperationHandleBase::IsValid() const {
    return state_ && !state_->released;
}

bool AsyncOperationHandleBase::IsDone() const {
    return !IsValid() || state_->done;
}

AsyncOperationStatus AsyncOperationHandleBase::Status() const {
    return Checked().status;
}

float AsyncOperationHandleBase::PercentComplete() const {
    return Checked().done ? 1.0f : 0.0f;
}

std::exception_ptr AsyncOperationHandleBase::OperationException() const {
    return Checked().error;
}

CustomWait AsyncOperationHandleBase::ToWait() const {
    auto state = state_;
    if (!state) {
        return CustomWait{};
    }
    // The predicate captures the record, which keeps it alive, and looks only at `done`: releasing
    // the handle does not end the wait.
    return CustomWait{[state] { return !state->done; }};
}

OperationState& AsyncOperationHandleBase::Checked() const {
    if (!IsValid()) {
        throw InvalidHandleError();
    }
    return *state_;
}

CompletionEvent<AsyncOperationHandle<>> AsyncOperationHandle<void>::Completed() const {
    OperationState& state = Checked();
    return CompletionEvent<AsyncOperationHandle<>>(state_, &state.completedTypeless, *this);
}

void OperationState::Complete(AsyncOperationStatus outcome, std::exception_ptr failure) {
    status = outcome;
    error = std::move(failure);
    done = true;
    if (error) {
        Debug::LogException(error);
    }
    if (!released) {
        // Handlers may release the handle or drop the last other reference to this record.
        const auto self = shared_from_this();
        Engine::Guard(nullptr, [this] { RaiseTyped(); });
        // Tested again because a typed handler may have released the handle just now.
        if (!released) {
            Engine::Guard(nullptr, [this, &self] { completedTypeless.Raise(AsyncOperationHandle<>(self)); });
        }
    }
    DropHandlers();
    // Set after the handlers so that they get a valid handle. A handler added while they run is
    // deferred and then finds the handle invalid.
    if (releaseOnCompletion) {
        released = true;
    }
}

namespace content_detail {

void DeferCompletion(std::function<void()> call) {
    ContentRuntime::Current().Defer(std::move(call));
}

}  // namespace content_detail

}  // namespace corvane::platform
