/*
 * Implements how coroutine frames are owned, chained and suspended. A nested routine shares its
 * parent's RoutineState, and when it ends, control passes straight back to the parent frame.
 * Exceptions are stored in that state for the scheduler instead of leaving the frame.
 */
#include "platform/core/Coroutine.h"

namespace corvane::platform {

RoutineState::~RoutineState() = default;

bool CoroutineHandle::IsRunning() const {
    return state_ && !state_->flags.finished;
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

// Release() empties the handle, so a frame handed to the scheduler is not destroyed a second time
// here.
Coroutine::~Coroutine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle handle) noexcept {
    auto& promise = handle.promise();
    // A failed nested routine ends the whole chain: the scheduler sees the error once control returns.
    if (promise.continuation && promise.state && !promise.state->error) {
        // The parent's object may have been destroyed while the child ran; its frame must then not
        // be resumed, so control returns to the resumer with selfGone set.
        const auto& parentSelf = promise.continuation.promise().self;
        if (parentSelf && parentSelf->object == nullptr) {
            promise.state->flags.selfGone = true;
            return std::noop_coroutine();
        }
        promise.state->SetCurrent(promise.continuation, parentSelf);
        return promise.continuation;
    }
    // Reached by an outermost frame even after it threw, so returned can be set together with
    // failed. A failed nested frame has a continuation and leaves it clear.
    if (promise.state && !promise.continuation) {
        promise.state->flags.returned = true;
    }
    return std::noop_coroutine();
}

void Coroutine::promise_type::unhandled_exception() noexcept {
    if (state) {
        state->error = std::current_exception();
        state->flags.failed = true;
    }
}

using Awaiter = detail::WaitAwaiter<Coroutine::promise_type>;

Awaiter Coroutine::promise_type::await_transform(CustomWait wait) {
    // Checked at once: a condition that already holds does not cost a frame.
    const bool ready = !wait.keepWaiting || !wait.keepWaiting();
    // The test above must run before this move empties it. With WaitUntil and a condition already
    // true, keepWaiting() gives false, ready is true and the routine never suspends.
    RoutineWait routineWait{RoutineWait::Kind::Custom};
    routineWait.keepWaiting = std::move(wait.keepWaiting);
    return Awaiter{std::move(routineWait), ready};
}

Awaiter Coroutine::promise_type::await_transform(const std::shared_ptr<CustomYieldInstruction>& wait) {
    if (!wait) {
        return Awaiter{RoutineWait{RoutineWait::Kind::NextFrame}};
    }
    // The lambda shares ownership, keeping the wait object alive as long as its test is stored.
    return await_transform(CustomWait{[wait] { return wait->keepWaiting(); }});
}

Awaiter Coroutine::promise_type::await_transform(const CoroutineHandle& routine) {
    RoutineWait routineWait{RoutineWait::Kind::Routine};
    routineWait.other = routine.State();
    return Awaiter{std::move(routineWait)};
}

}  // namespace corvane::platform
