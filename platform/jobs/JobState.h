#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::platform::detail {

// One scheduled job. Its indices become claimable once every dependency has finished; threads claim them in
// chunks, and the thread that runs the last one marks the job done and starts the jobs waiting on it.
//
// A short job (see JobSystem.cpp) stays local: the thread that completes it runs it, with no worker woken,
// unless it proves long, is polled, or starts when a dependency finishes on another thread.
struct JobState {
    std::function<void(int)> body;
    int length = 0;
    int minimumChunk = 1;  // the caller's inner batch count
    std::atomic<int> next{0};     // first index not claimed yet
    std::atomic<int> settled{0};  // indices run, or skipped after a failure
    std::atomic<int> pendingDependencies{0};
    std::atomic<bool> started{false};
    std::atomic<bool> local{false};
    std::atomic<bool> released{false};  // handed to the workers
    std::atomic<bool> failed{false};
    std::atomic<bool> done{false};

    std::mutex mutex;
    std::condition_variable finished;
    // Guarded by mutex.
    std::vector<std::shared_ptr<JobState>> dependencies;
    std::vector<std::function<void()>> continuations;
    std::exception_ptr error;
    bool errorReported = false;
};

}  // namespace corvane::platform::detail
