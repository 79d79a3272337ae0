#include "platform/jobs/JobSystem.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <deque>
#include <thread>

#include "platform/core/Errors.h"
#include "platform/jobs/JobState.h"

namespace corvane::platform {

namespace {

using detail::JobPhase;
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

    // Wakes one sleeping worker; each worker that takes a job with more chunks left wakes the next, so a light
    // job wakes few threads and the pushing thread makes one wake-up at most.
    void Push(std::shared_ptr<JobState> job) {
        bool wake = false;
        {
            std::lock_guard lock(mutex_);
            ready_.push_back(std::move(job));
            wake = sleeping_ > 0;
        }
        if (wake) {
            wake_.notify_one();
        }
    }

private:
    void Work();
    // The first job with indices left, or null once stopping; sleeps while there is none.
    std::shared_ptr<JobState> Take();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<JobState>> ready_;  // guarded by mutex_, as are the two below
    int sleeping_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// Every index has settled (or, for a job that failed before it started, none was claimed): the job is Done, and
// what waited on it starts. The body goes first: a caller that sees the job done (a poll reads the phase
// without the lock) may free what its captures point to, so their destructors must have finished by then. No
// thread calls the body any more, since every index is claimed.
void Finish(JobState& job) {
    assert(job.settled.load() == job.length || job.next.load() == 0);
    job.body = nullptr;
    std::vector<std::function<void()>> continuations;
    {
        std::lock_guard lock(job.mutex);
        job.phase.store(JobPhase::Done, std::memory_order_release);
        job.dependencies.clear();
        continuations.swap(job.continuations);
    }
    job.finished.notify_all();
    for (auto& continuation : continuations) {
        continuation();
    }
}

// A job of at most this many indices runs on the thread that completes it: waking workers costs more than
// light work over so few indices gains from them.
constexpr int kLocalLength = 1024;
// A local job estimated to need more than this after its first chunks is handed to the workers after all: a
// few wake-ups' worth, so that sharing the rest gains more than waking the workers costs.
constexpr auto kLocalBudget = std::chrono::microseconds(30);

// How long Complete spins for chunks still running on other threads before it sleeps.
constexpr auto kCompleteSpin = std::chrono::microseconds(50);

// A local job runs in this many chunks, each a point where it may turn out long and go to the workers.
constexpr int kLocalChunks = 8;
// A shared job hands out chunks of what is left divided by this many per thread, so that the first claims are
// large and few, and the last ones small, so that the threads finish close together (a chunk stranded on a
// thread the system paused holds the whole job up)...
constexpr int kGuidedChunksPerThread = 2;
// ... but never smaller than the job's length cut in this many per thread, so that the tail of a light job is
// not claimed index by index (every claim writes a line that all threads share).
constexpr int kSharedChunksPerThread = 16;

int Threads() {
    static const int threads = JobSystem::WorkerCount() + 1;
    return threads;
}

int CeilDiv(int a, int b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

bool IsLocal(const JobState& job) {
    return job.phase.load(std::memory_order_relaxed) == JobPhase::Local;
}

// The size of the next chunk when `left` indices are not claimed yet.
int ChunkSize(const JobState& job, int left) {
    if (IsLocal(job)) {
        return std::max(job.minimumChunk, CeilDiv(job.length, kLocalChunks));
    }
    const int floor = CeilDiv(job.length, kSharedChunksPerThread * Threads());
    return std::max({job.minimumChunk, floor, CeilDiv(left, kGuidedChunksPerThread * Threads())});
}

// Whether more than one chunk is left to claim: worth waking another worker for.
bool HasChunksToShare(const JobState& job) {
    const int left = job.length - job.next.load(std::memory_order_relaxed);
    return left > ChunkSize(job, left);
}

// Claims the next chunk of indices [begin, end); false once every index is claimed.
bool Claim(JobState& job, int& begin, int& end) {
    int next = job.next.load(std::memory_order_relaxed);
    for (;;) {
        if (next >= job.length) {
            return false;
        }
        const int size = std::min(job.length - next, ChunkSize(job, job.length - next));
        if (job.next.compare_exchange_weak(next, next + size, std::memory_order_relaxed)) {
            begin = next;
            end = next + size;
            return true;
        }
    }
}

// Local to Shared, once: the workers are woken for it.
void Release(const std::shared_ptr<JobState>& job) {
    JobPhase expected = JobPhase::Local;
    if (job->phase.compare_exchange_strong(expected, JobPhase::Shared, std::memory_order_acq_rel)) {
        WorkerPool::Instance().Push(job);
    }
}

// Claims and runs chunks until none is left. An exception from the body is kept for Complete; the chunks not
// yet begun are skipped. A local job that proves long is handed to the workers to share.
void RunChunks(const std::shared_ptr<JobState>& job) {
    const bool timed = IsLocal(*job);
    const auto start = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
    int begin = 0;
    int end = 0;
    while (Claim(*job, begin, end)) {
        if (!job->failed.load(std::memory_order_relaxed)) {
            try {
                job->body(begin, end);
            } catch (...) {
                std::lock_guard lock(job->mutex);
                if (!job->error) {
                    job->error = std::current_exception();
                }
                job->failed = true;
            }
        }
        if (job->settled.fetch_add(end - begin, std::memory_order_acq_rel) + (end - begin) == job->length) {
            Finish(*job);
            return;
        }
        if (timed && IsLocal(*job)) {
            const int claimed = job->next.load(std::memory_order_relaxed);
            const auto elapsed = std::chrono::steady_clock::now() - start;
            if (claimed < job->length && elapsed * (job->length - claimed) / claimed > kLocalBudget) {
                Release(job);
            }
        }
    }
}

std::shared_ptr<JobState> WorkerPool::Take() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) {
            return nullptr;
        }
        while (!ready_.empty() && ready_.front()->next.load(std::memory_order_relaxed) >= ready_.front()->length) {
            ready_.pop_front();
        }
        if (!ready_.empty()) {
            std::shared_ptr<JobState> job = ready_.front();
            const bool wakeNext = sleeping_ > 0 && (HasChunksToShare(*job) || ready_.size() > 1);
            lock.unlock();
            if (wakeNext) {
                wake_.notify_one();
            }
            return job;
        }
        ++sleeping_;
        wake_.wait(lock);
        --sleeping_;
    }
}

void WorkerPool::Work() {
    while (const std::shared_ptr<JobState> job = Take()) {
        RunChunks(job);
    }
}

// Every dependency has finished: the job's indices become claimable, or it finishes at once when there is
// nothing to run. A long job goes to the workers. A short job waits for the thread that completes it when it
// starts as it is scheduled, and runs at once on the thread that finished its last dependency otherwise (that
// thread is awake, and may be the one waiting for it).
void Start(const std::shared_ptr<JobState>& job, bool scheduling) {
    if (job->length == 0 || job->failed) {
        Finish(*job);
        return;
    }
    if (job->length > kLocalLength) {
        job->phase.store(JobPhase::Shared, std::memory_order_release);
        WorkerPool::Instance().Push(job);
        return;
    }
    job->phase.store(JobPhase::Local, std::memory_order_release);
    if (!scheduling) {
        RunChunks(job);
    }
}

// Runs `continuation` when `job` has finished (at once when it already has).
void WhenDone(JobState& job, std::function<void()> continuation) {
    {
        std::lock_guard lock(job.mutex);
        if (!job.IsDone()) {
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
        Start(job, false);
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
        Start(job, true);
    }
    return JobHandle(std::move(job));
}

std::vector<std::shared_ptr<JobState>> DependenciesOf(JobState& job) {
    std::lock_guard lock(job.mutex);
    return job.dependencies;
}

// What the thread that completes or polls a job does for it and for what it waits for.
enum class Assist {
    Run,       // Complete: run the chunks of every job that has started, instead of only sleeping
    HandOver,  // IsCompleted: hand every local job to the workers, so that polling alone sees it finish
};

// Walks the job and what it waits for, what it waits for first.
void Walk(const std::shared_ptr<JobState>& job, Assist assist) {
    if (job->IsDone()) {
        return;
    }
    for (const auto& dependency : DependenciesOf(*job)) {
        Walk(dependency, assist);
    }
    const JobPhase phase = job->phase.load(std::memory_order_acquire);
    if (assist == Assist::Run && (phase == JobPhase::Local || phase == JobPhase::Shared)) {
        RunChunks(job);
    } else if (assist == Assist::HandOver && phase == JobPhase::Local) {
        Release(job);
    }
}

}  // namespace

int JobSystem::WorkerCount() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? static_cast<int>(cores) - 1 : 1;
}

void detail::CheckParallelFor(int length, int innerBatchCount, bool hasBody) {
    if (length < 0) {
        throw ArgumentOutOfRangeError("length", "Length must be >= 0");
    }
    if (innerBatchCount < 1) {
        throw ArgumentOutOfRangeError("innerBatchCount", "The inner batch count must be >= 1");
    }
    if (!hasBody) {
        throw ArgumentNullError("body");
    }
}

JobHandle detail::ScheduleRanges(int length, int innerBatchCount, std::function<void(int begin, int end)> ranges,
                                 JobHandle dependsOn) {
    auto job = std::make_shared<JobState>();
    job->body = std::move(ranges);
    job->length = length;
    job->minimumChunk = innerBatchCount;
    return Launch(std::move(job), {std::move(dependsOn)});
}

void JobHandle::Complete() const {
    if (!state_) {
        return;
    }
    Walk(state_, Assist::Run);
    // What is left runs on other threads, in chunks that end small: a short spin usually sees them end, where
    // sleeping would add a wake-up to the wait.
    const auto spinUntil = std::chrono::steady_clock::now() + kCompleteSpin;
    while (!state_->IsDone() && std::chrono::steady_clock::now() < spinUntil) {
        std::this_thread::yield();
    }
    std::unique_lock lock(state_->mutex);
    state_->finished.wait(lock, [this] { return state_->IsDone(); });
    if (state_->error && !state_->errorReported) {
        state_->errorReported = true;
        std::rethrow_exception(state_->error);
    }
}

bool JobHandle::IsCompleted() const {
    if (!state_ || state_->IsDone()) {
        return true;
    }
    Walk(state_, Assist::HandOver);
    return state_->IsDone();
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
