#include "platform/jobs/JobSystem.h"

#include <algorithm>
#include <deque>
#include <thread>

#include "platform/core/Errors.h"
#include "platform/jobs/JobState.h"

namespace corvane::platform {

namespace {

using detail::JobState;

class WorkerPool {
public:
    WorkerPool() {
        const int count = JobSystem::WorkerCount();
        threads_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            threads_.emplace_back([this] { Work(); });
        }
    }
    ~WorkerPool() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (auto& thread : threads_) {
            thread.join();
        }
    }
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    static WorkerPool& Instance() {
        static WorkerPool pool;
        return pool;
    }

    void Push(std::shared_ptr<JobState> job) {
        {
            std::lock_guard lock(mutex_);
            ready_.push_back(std::move(job));
        }
        wake_.notify_all();
    }

private:
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<JobState>> ready_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

void Finish(JobState& job) {
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(job.mutex);
        job.done = true;
        job.body = nullptr;
        job.dependencies.clear();
        continuations.swap(job.continuations);
    }
    job.finished.notify_all();
    for (auto& continuation : continuations) {
        continuation();
    }
}

// Claims and runs batches until none is left. An exception from the body is kept for Complete; the
// batches not yet begun are skipped.
void RunBatches(JobState& job) {
    for (;;) {
        const int batch = job.nextBatch.fetch_add(1, std::memory_order_relaxed);
        if (batch >= job.batchCount) {
            return;
        }
        if (!job.failed.load(std::memory_order_relaxed)) {
            const int begin = batch * job.batchSize;
            const int end = std::min(job.length, begin + job.batchSize);
            try {
                for (int index = begin; index < end; ++index) {
                    job.body(index);
                }
            } catch (...) {
                std::lock_guard lock(job.mutex);
                if (!job.error) {
                    job.error = std::current_exception();
                }
                job.failed = true;
            }
        }
        if (job.finishedBatches.fetch_add(1, std::memory_order_acq_rel) + 1 == job.batchCount) {
            Finish(job);
        }
    }
}

void WorkerPool::Work() {
    for (;;) {
        std::shared_ptr<JobState> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !ready_.empty(); });
            if (stopping_) {
                return;
            }
            job = ready_.front();
            if (job->nextBatch.load(std::memory_order_relaxed) >= job->batchCount) {
                ready_.pop_front();
                continue;
            }
        }
        RunBatches(*job);
    }
}

// Every dependency has finished: run the batches, or finish at once when there is nothing to run.
void Start(const std::shared_ptr<JobState>& job) {
    if (job->batchCount == 0 || job->failed) {
        Finish(*job);
        return;
    }
    job->started = true;
    WorkerPool::Instance().Push(job);
}

// Runs `continuation` when `job` has finished (at once when it already has).
void WhenDone(JobState& job, std::function<void()> continuation) {
    {
        std::lock_guard lock(job.mutex);
        if (!job.done) {
            job.continuations.push_back(std::move(continuation));
            return;
        }
    }
    continuation();
}

void DependencyFinished(const std::shared_ptr<JobState>& job, const std::shared_ptr<JobState>& dependency) {
    {
        // A job whose input failed does not run; it reports the same error.
        std::scoped_lock lock(job->mutex, dependency->mutex);
        if (dependency->error && !job->error) {
            job->error = dependency->error;
            job->failed = true;
        }
    }
    if (job->pendingDependencies.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Start(job);
    }
}

JobHandle Launch(std::shared_ptr<JobState> job, const std::vector<JobHandle>& dependsOn) {
    // One extra count held while the dependencies are registered, so the job cannot start half-way.
    job->pendingDependencies = 1;
    for (const auto& handle : dependsOn) {
        const auto& dependency = handle.State();
        if (!dependency) {
            continue;
        }
        {
            std::lock_guard lock(job->mutex);
            job->dependencies.push_back(dependency);
        }
        job->pendingDependencies.fetch_add(1, std::memory_order_relaxed);
        WhenDone(*dependency, [job, dependency] { DependencyFinished(job, dependency); });
    }
    if (job->pendingDependencies.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Start(job);
    }
    return JobHandle(std::move(job));
}

// The completing thread works on the job and on what it waits for instead of only sleeping.
void Help(const std::shared_ptr<JobState>& job) {
    if (job->done) {
        return;
    }
    std::vector<std::shared_ptr<JobState>> dependencies;
    {
        std::lock_guard lock(job->mutex);
        dependencies = job->dependencies;
    }
    for (const auto& dependency : dependencies) {
        Help(dependency);
    }
    if (job->started) {
        RunBatches(*job);
    }
}

}  // namespace

int JobSystem::WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? static_cast<int>(cores) - 1 : 1;
}

JobHandle ScheduleParallelFor(int length, int innerBatchCount, std::function<void(int index)> body,
                              JobHandle dependsOn) {
    if (length < 0) {
        throw ArgumentOutOfRangeError("length", "Length must be >= 0");
    }
    if (innerBatchCount < 1) {
        throw ArgumentOutOfRangeError("innerBatchCount", "The inner batch count must be >= 1");
    }
    if (!body) {
        throw ArgumentNullError("body");
    }
    auto job = std::make_shared<JobState>();
    job->body = std::move(body);
    job->length = length;
    job->batchSize = innerBatchCount;
    job->batchCount = length / innerBatchCount + (length % innerBatchCount != 0 ? 1 : 0);
    return Launch(std::move(job), {dependsOn});
}

void JobHandle::Complete() const {
    if (!state_) {
        return;
    }
    Help(state_);
    std::unique_lock lock(state_->mutex);
    state_->finished.wait(lock, [this] { return state_->done.load(); });
    if (state_->error && !state_->errorReported) {
        state_->errorReported = true;
        std::rethrow_exception(state_->error);
    }
}

bool JobHandle::IsCompleted() const {
    return !state_ || state_->done;
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b) {
    return CombineDependencies(std::vector<JobHandle>{a, b});
}

JobHandle JobHandle::CombineDependencies(const JobHandle& a, const JobHandle& b, const JobHandle& c) {
    return CombineDependencies(std::vector<JobHandle>{a, b, c});
}

JobHandle JobHandle::CombineDependencies(const std::vector<JobHandle>& handles) {
    return Launch(std::make_shared<JobState>(), handles);
}

}  // namespace corvane::platform
