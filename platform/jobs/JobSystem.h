#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/jobs/JobHandle.h"

namespace corvane::platform {

namespace detail {
// Bodies that can be empty: function objects and function pointers.
template <class T>
inline constexpr bool kMayBeEmpty = std::is_pointer_v<T>;
template <class R, class... A>
inline constexpr bool kMayBeEmpty<std::function<R(A...)>> = true;

// The argument checks of ScheduleParallelFor, in its order: length, inner batch count, body.
void CheckParallelFor(int length, int innerBatchCount, bool hasBody);
// Schedules ranges(begin, end) over consecutive chunks of [0, length); the checks are done.
JobHandle ScheduleRanges(int length, int innerBatchCount, std::function<void(int begin, int end)> ranges,
                         JobHandle dependsOn);
}  // namespace detail

// Runs `body(index)` for every index in [0, length) on the worker pool, in chunks of consecutive indices (a
// share of what is left, never fewer than `innerBatchCount`), after `dependsOn` has completed. A short job
// runs on the thread that completes it, unless it proves long or is polled. Each index must write only what
// it owns; the caller completes the handle before it reads the results or frees what the body uses. `body`
// is copied into the job, as the engine copies a job struct, and called in a loop over each chunk, so a light
// body costs no call per index. An empty function or null pointer for a body is an ArgumentNullError.
template <class Body>
requires std::invocable<Body&, int> JobHandle ScheduleParallelFor(int length, int innerBatchCount, Body body,
                                                                  JobHandle dependsOn = {}) {
    bool hasBody = true;
    if constexpr (detail::kMayBeEmpty<Body>) {
        hasBody = static_cast<bool>(body);
    }
    detail::CheckParallelFor(length, innerBatchCount, hasBody);
    return detail::ScheduleRanges(
        length, innerBatchCount,
        [body = std::move(body)](int begin, int end) mutable {
            for (int index = begin; index < end; ++index) {
                body(index);
            }
        },
        std::move(dependsOn));
}

// The same for a body held in a function object, which may be empty.
inline JobHandle ScheduleParallelFor(int length, int innerBatchCount, std::function<void(int index)> body,
                                     JobHandle dependsOn = {}) {
    return ScheduleParallelFor<std::function<void(int)>>(length, innerBatchCount, std::move(body),
                                                         std::move(dependsOn));
}

// The worker pool: one thread per core but one, since the thread that completes a job helps run it.
class JobSystem {
public:
    static int WorkerCount();
};

}  // namespace corvane::platform
