#pragma once

#include <functional>

#include "platform/jobs/JobHandle.h"

namespace corvane::platform {

// Runs `body(index)` for every index in [0, length) on the worker pool, in chunks of consecutive indices (a
// share of what is left, never fewer than `innerBatchCount`), after `dependsOn` has completed. A short job
// runs on the thread that completes it, unless it proves long or is polled. Each index must write only what
// it owns; the caller completes the handle before it reads the results or frees what the body uses. `body`
// is copied into the job, as the engine copies a job struct.
JobHandle ScheduleParallelFor(int length, int innerBatchCount, std::function<void(int index)> body,
                              JobHandle dependsOn = {});

// The worker pool: one thread per core but one, since the thread that completes a job helps run it.
class JobSystem {
public:
    static int WorkerCount();
};

}  // namespace corvane::platform
