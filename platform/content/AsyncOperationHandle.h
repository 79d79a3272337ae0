#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/content/ContentErrors.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"

namespace corvane::platform {

class OperationState;
class SceneLoadOperation;

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

template <class T = void>
class AsyncOperationHandle;
template <class H>
class CompletionEvent;

// What every content operation handle offers. Copies of a handle share the operation: once it is released
// (Addressables::Release, or the unload of a scene handle) every copy is invalid, and reading it raises
// InvalidHandleError. Routines may `co_await` a handle.
class AsyncOperationHandleBase {
public:
    bool IsValid() const;
    // True when the operation has finished, and for an invalid handle.
    bool IsDone() const;
    AsyncOperationStatus Status() const;
    float PercentComplete() const;
    // The error of a failed operation, else empty.
    std::exception_ptr OperationException() const;
    CustomWait ToWait() const;

    const std::shared_ptr<OperationState>& State() const { return state_; }

protected:
    AsyncOperationHandleBase() = default;
    explicit AsyncOperationHandleBase(std::shared_ptr<OperationState> state) : state_(std::move(state)) {}
    OperationState& Checked() const;

    std::shared_ptr<OperationState> state_;
};

// A handle without a result type (initialisation, or any handle seen without its type).
template <>
class AsyncOperationHandle<void> : public AsyncOperationHandleBase {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<OperationState> state) : AsyncOperationHandleBase(std::move(state)) {}
    template <class U>
    AsyncOperationHandle(const AsyncOperationHandle<U>& typed)  // NOLINT(google-explicit-constructor)
        : AsyncOperationHandleBase(typed.State()) {}

    CompletionEvent<AsyncOperationHandle<>> Completed() const;
};

template <class T>
class AsyncOperationHandle : public AsyncOperationHandleBase {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<OperationState> state) : AsyncOperationHandleBase(std::move(state)) {}

    // The result: the type's default until the operation succeeds.
    const T& Result() const;
    CompletionEvent<AsyncOperationHandle<T>> Completed() const;
    CompletionEvent<AsyncOperationHandle<>> CompletedTypeless() const;
};

// The shared record of one content operation.
class OperationState : public std::enable_shared_from_this<OperationState> {
public:
    explicit OperationState(std::string name) : debugName(std::move(name)) {}
    virtual ~OperationState() = default;
    OperationState(const OperationState&) = delete;
    OperationState& operator=(const OperationState&) = delete;

    // Records the outcome, logs a failure's exception, then runs the completion handlers (typed, then
    // typeless, each list behind Engine::Guard; none once the handle is released) and drops them. With
    // `releaseOnCompletion` the handle is released afterwards.
    void Complete(AsyncOperationStatus outcome, std::exception_ptr failure = nullptr);
    // Drops every handler (release, or an engine shutting down with the operation pending).
    virtual void DropHandlers() { completedTypeless.Clear(); }

    std::string debugName;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    bool released = false;
    bool releaseOnCompletion = false;
    std::exception_ptr error;
    // The load behind a scene handle (for its unload).
    std::shared_ptr<SceneLoadOperation> sceneLoad;
    Event<AsyncOperationHandle<>> completedTypeless;

protected:
    virtual void RaiseTyped() {}
};

template <class T>
class TypedOperationState final : public OperationState {
public:
    using OperationState::OperationState;

    void DropHandlers() override {
        OperationState::DropHandlers();
        completed.Clear();
    }

    T result{};
    Event<AsyncOperationHandle<T>> completed;

protected:
    void RaiseTyped() override { completed.Raise(AsyncOperationHandle<T>(shared_from_this())); }
};

namespace content_detail {
// Runs a completion handler in the next content step (handlers added after their operation completed).
void DeferCompletion(std::function<void()> call);
}  // namespace content_detail

// The completion handlers of one operation, with the add and remove forms of Event. A handler added after the
// operation completed runs in the next content step (unless the handle was released by then).
template <class H>
class CompletionEvent {
public:
    CompletionEvent(std::shared_ptr<OperationState> state, Event<H>* event, H handle)
        : state_(std::move(state)), event_(event), handle_(std::move(handle)) {}

    template <class... A>
    void Add(A&&... args) const {
        if (!state_->done) {
            event_->Add(std::forward<A>(args)...);
            return;
        }
        auto single = std::make_shared<Event<H>>();
        single->Add(std::forward<A>(args)...);
        content_detail::DeferCompletion([single, handle = handle_] {
            if (handle.IsValid()) {
                single->Raise(handle);
            }
        });
    }

    template <class... A>
    void Remove(A&&... args) const {
        event_->Remove(std::forward<A>(args)...);
    }

private:
    std::shared_ptr<OperationState> state_;
    Event<H>* event_;
    H handle_;
};

template <class T>
const T& AsyncOperationHandle<T>::Result() const {
    return static_cast<TypedOperationState<T>&>(Checked()).result;
}

template <class T>
CompletionEvent<AsyncOperationHandle<T>> AsyncOperationHandle<T>::Completed() const {
    auto& state = static_cast<TypedOperationState<T>&>(Checked());
    return CompletionEvent<AsyncOperationHandle<T>>(state_, &state.completed, *this);
}

template <class T>
CompletionEvent<AsyncOperationHandle<>> AsyncOperationHandle<T>::CompletedTypeless() const {
    return AsyncOperationHandle<>(*this).Completed();
}

}  // namespace corvane::platform
