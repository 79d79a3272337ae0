#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace corvane::platform {

namespace detail {
struct JobState;
}

// A scheduled job (or a combination of jobs). A default handle stands for "nothing to wait for" and is
// always completed. Handles are cheap to copy; every copy names the same job.
class JobHandle {
public:
    JobHandle() = default;

    // Blocks until the job and everything it depends on has run; the calling thread helps with the work.
    // An exception thrown by the job's body is rethrown here, once, on the thread that completes it.
    void Complete() const;
    // Polls without blocking; a short job still waiting for the thread that completes it goes to the workers,
    // so that polling alone sees it finish.
    bool IsCompleted() const;

    // A handle that completes when all of the given ones have.
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b);
    static JobHandle CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c);
    static JobHandle CombineDependencies(const std::vector<JobHandle>& handles);
    // Long jobs start at once and short ones when completed or polled (see ScheduleParallelFor); kept for
    // code that flushes the queue explicitly.
    static void ScheduleBatchedJobs() {}

    const std::shared_ptr<detail::JobState>& State() const { return state_; }
    explicit JobHandle(std::shared_ptr<detail::JobState> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<detail::JobState> state_;
};

}  // namespace corvane::platform
