#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::platform::detail {

// Where a job stands. It only ever moves forward: Waiting, then Local or Shared, Local may become Shared, and
// every job ends Done.
enum class JobPhase : std::uint8_t {
    Waiting,  // a dependency has not finished yet
    Local,    // short: runs on the thread that completes it, no worker woken
    Shared,   // handed to the workers (long, proved long, polled, or started by a finishing dependency)
    Done,     // every index ran or was skipped; continuations started
};

// One scheduled job. Its indices become claimable once every dependency has finished; threads claim them in
// chunks, and the thread that runs the last one marks the job done and starts the jobs waiting on it.
struct JobState {
    // Runs the indices [begin, end); destroyed before the job is Done, by the thread that finishes it.
    std::function<void(int begin, int end)> body;
    int length = 0;
    int minimumChunk = 1;  // the caller's inner batch count
    // Written by every thread at each chunk: each on a cache line of its own, away from what they only read.
    alignas(64) std::atomic<int> next{0};     // first index not claimed yet
    alignas(64) std::atomic<int> settled{0};  // indices run, or skipped after a failure
    alignas(64) std::atomic<int> pendingDependencies{0};
    std::atomic<JobPhase> phase{JobPhase::Waiting};
    // Not a phase: a failed job still settles every index (skipping the body) before it is Done.
    std::atomic<bool> failed{false};

    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by mutex.
    std::vector<std::shared_ptr<JobState>> dependencies;
    std::vector<std::function<void()>> continuations;
    std::exception_ptr error;
    bool errorReported = false;

    bool IsDone() const { return phase.load(std::memory_order_acquire) == JobPhase::Done; }
};

}  // namespace corvane::platform::detail
