#pragma once

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::platform::detail {

// One scheduled job. Its batches become claimable once every dependency has finished; the worker that
// finishes the last batch marks the job done and starts the jobs waiting on it.
struct JobState {
    std::function<void(int)> body;
    int length = 0;
    int batchSize = 1;
    int batchCount = 0;
    std::atomic<int> nextBatch{0};
    std::atomic<int> finishedBatches{0};
    std::atomic<int> pendingDependencies{0};
    std::atomic<bool> started{false};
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
