#pragma once

#include <bit>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/Object.h"

namespace corvane::platform {

struct RoutineState;
class RoutineScheduler;
class Coroutine;
struct NestedAwaiter;

// The waits a routine can `co_await`.
struct NextFrame {};  // the engine's "yield nothing": resume in the next frame's coroutine step
struct WaitForSeconds {
    float seconds = 0.0f;  // scaled time; zero still costs a frame; never ends while the time scale is 0
    explicit WaitForSeconds(float s) : seconds(s) {}
};
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
};
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};
// Keeps waiting while the test says so; checked at once, then once a frame in the coroutine step.
struct CustomWait {
    std::function<bool()> keepWaiting;
};
inline CustomWait WaitUntil(std::function<bool()> condition) {
    return CustomWait{[c = std::move(condition)] { return !c(); }};
}
inline CustomWait WaitWhile(std::function<bool()> condition) {
    return CustomWait{std::move(condition)};
}

// Base for wait objects with a keep-waiting test of their own (the engine's custom yield instruction).
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

// A handle to a started routine. Waiting on it resumes the waiter when the routine ends for any reason
// (finished, stopped, failed); a missing or finished handle costs one frame.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const;
    explicit operator bool() const { return static_cast<bool>(state_); }
    const std::shared_ptr<RoutineState>& State() const { return state_; }
    friend bool operator==(const CoroutineHandle& a, const CoroutineHandle& b) { return a.state_ == b.state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

// What a suspended routine waits for; the scheduler decides when to resume it.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Realtime, FixedUpdate, EndOfFrame, Custom, Routine };
    // The kinds kept on a list of their own, due by frame or clock alone; the others are tests polled each frame.
    static constexpr bool IsListed(Kind kind) {
        switch (kind) {
            case Kind::NextFrame:
            case Kind::Seconds:
            case Kind::Realtime:
            case Kind::FixedUpdate:
            case Kind::EndOfFrame:
                return true;
            case Kind::None:
            case Kind::Custom:
            case Kind::Routine:
                return false;
        }
        return false;
    }

    // The wait the routine is on a list for; None while it has no entry on any list.
    Kind kind = Kind::None;
    long long frame = 0;  // frame in which the wait began (next-frame waits leave it as it was)
    double until = 0.0;
    std::function<bool()> keepWaiting;
    std::shared_ptr<RoutineState> other;
};

// What takes a routine's resume off its short path; one word, so a resume reads them all at once.
struct RoutineFlags {
    bool finished = false;
    bool stopRequested = false;
    bool selfGone = false;   // a nested routine ended into a frame whose object is gone
    bool failed = false;     // `error` holds what was thrown
    bool returned = false;   // the outermost frame ran to its end
    bool ownerGone = false;  // its owner was freed without stopping it
    // The innermost frame belongs to another object than the owner. The owner's destruction stops the routine,
    // so only such a frame needs its object checked on resume.
    bool watchSelf = false;
    bool unused = false;
    std::uint64_t Word() const { return std::bit_cast<std::uint64_t>(*this); }
    bool Any() const { return Word() != 0; }
};
// The flags that end a routine once a resume returns: all but the watch.
inline constexpr std::uint64_t kRoutineEndFlags = ~std::bit_cast<std::uint64_t>(RoutineFlags{.watchSelf = true});

// The shared state of one started routine and the routines nested in it. The fields a resume reads come first,
// in one cache line, so a resume touches as little memory as it can.
struct alignas(64) RoutineState {
    std::coroutine_handle<> current;  // innermost frame, the one to resume
    RoutineScheduler* scheduler = nullptr;
    unsigned long long order = 0;  // start order: routines due in the same step resume in this order
    using Flags = RoutineFlags;
    Flags flags;
    // Set while a resume runs. Apart from the flag word: a word read right behind a byte store into it would wait
    // for the store to land.
    bool executing = false;
    RoutineWait wait;

    std::coroutine_handle<> top;  // outermost frame; destroying it ends the whole chain
    // The object whose member routine the innermost frame is (if any). Our objects are freed when destroyed,
    // so a frame whose object is gone is never resumed: the routine ends instead.
    std::shared_ptr<ObjectSlot> currentSelf;
    std::shared_ptr<ObjectSlot> owner;
    // The owner's routines in start order (the owner's slot holds the first; the first's `ownerPrev` is the last).
    RoutineState* ownerPrev = nullptr;
    RoutineState* ownerNext = nullptr;
    std::size_t index = 0;  // place in the scheduler's list of the routines it holds
    std::exception_ptr error;

    // Makes `frame`, a member routine of `self` (if any), the one to resume.
    void SetCurrent(std::coroutine_handle<> frame, const std::shared_ptr<ObjectSlot>& self) {
        current = frame;
        currentSelf = self;
        flags.watchSelf = self != nullptr && self != owner;
    }

    ~RoutineState();
};

namespace detail {
template <class Self>
std::shared_ptr<ObjectSlot> SlotOf(Self& object) {
    using Plain = std::remove_cv_t<Self>;
    if constexpr (std::is_base_of_v<Object, Plain>) {
        return object.Slot();
    } else if constexpr (std::is_polymorphic_v<Plain>) {
        const auto* engineObject = dynamic_cast<const Object*>(&object);
        return engineObject != nullptr ? engineObject->Slot() : nullptr;
    } else {
        return nullptr;
    }
}

// Every awaiter goes onto the scheduler's lists through `RoutineScheduler::Enqueue` (RoutineScheduler.h, included
// below); a next-frame wait appends inline there. Its awaiter holds nothing, so the frame stores nothing for it.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        auto& state = *handle.promise().state;
        state.scheduler->Enqueue(state, RoutineWait::Kind::NextFrame);
    }
    void await_resume() const noexcept {}
};

struct ListedWaitAwaiter {
    RoutineWait::Kind kind = RoutineWait::Kind::None;
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        auto& state = *handle.promise().state;
        state.scheduler->Enqueue(state, kind, seconds);
    }
    void await_resume() const noexcept {}
};

// A custom test or another routine: the record moves into the routine's state.
template <class Promise>
struct WaitAwaiter {
    RoutineWait wait;
    bool ready = false;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<Promise> handle) {
        auto& state = *handle.promise().state;
        state.wait.keepWaiting = std::move(wait.keepWaiting);
        state.wait.other = std::move(wait.other);
        state.scheduler->Enqueue(state, wait.kind);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// The return type of a routine. Start it with Behaviour::StartCoroutine, or `co_await` it inside another routine
// to run it nested: it starts at once and the caller resumes in the frame it ends.
class Coroutine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle handle) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;  // the scheduler's, alive while any frame of the routine is
        std::coroutine_handle<promise_type> continuation;
        std::shared_ptr<ObjectSlot> self;

        promise_type() = default;
        // A member routine receives its object first: remember it, so the frame is not resumed once it is gone.
        template <class Self, class... Args>
        explicit promise_type(Self& object, Args&...) : self(detail::SlotOf(object)) {}

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        detail::NextFrameAwaiter await_transform(NextFrame) { return {}; }
        detail::ListedWaitAwaiter await_transform(WaitForSeconds wait) {
            return {RoutineWait::Kind::Seconds, wait.seconds};
        }
        detail::ListedWaitAwaiter await_transform(WaitForSecondsRealtime wait) {
            return {RoutineWait::Kind::Realtime, wait.seconds};
        }
        detail::ListedWaitAwaiter await_transform(WaitForFixedUpdate) { return {RoutineWait::Kind::FixedUpdate}; }
        detail::ListedWaitAwaiter await_transform(WaitForEndOfFrame) { return {RoutineWait::Kind::EndOfFrame}; }
        detail::WaitAwaiter<promise_type> await_transform(CustomWait wait);
        detail::WaitAwaiter<promise_type> await_transform(const std::shared_ptr<CustomYieldInstruction>& wait);
        detail::WaitAwaiter<promise_type> await_transform(const CoroutineHandle& routine);
        NestedAwaiter await_transform(Coroutine&& routine);
        // Kit objects (tweens, async operations) make themselves awaitable by converting to a CustomWait.
        template <class T, class = decltype(std::declval<T>().ToWait())>
        detail::WaitAwaiter<promise_type> await_transform(T&& waitable) {
            return await_transform(std::forward<T>(waitable).ToWait());
        }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over to the scheduler (StartCoroutine).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    friend struct NestedAwaiter;
    explicit Coroutine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Runs a routine nested in the awaiting one: it starts at once, and the caller resumes as soon as it ends.
struct NestedAwaiter {
    Coroutine routine;
    bool await_ready() const noexcept { return !routine.handle_ || routine.handle_.done(); }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> parent) {
        auto& child = routine.handle_.promise();
        child.state = parent.promise().state;
        child.continuation = parent;
        child.state->SetCurrent(routine.handle_, child.self);
        return routine.handle_;
    }
    void await_resume() const noexcept {}
};

inline NestedAwaiter Coroutine::promise_type::await_transform(Coroutine&& routine) {
    return NestedAwaiter{std::move(routine)};
}

}  // namespace corvane::platform

// The inline fast paths of the awaiters above.
#include "platform/core/RoutineScheduler.h"
