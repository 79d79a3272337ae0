#include "platform/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/jobs/JobState.h"
#include "platform/jobs/NativeArray.h"

namespace corvane::platform {
namespace {

std::uint64_t Mix(int index) {
    std::uint64_t x = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    return x * 0xBF58476D1CE4E5B9ull;
}

TEST(JobSystemTest, ParallelForOverAMillionIndicesMatchesASerialLoop) {
    constexpr int kLength = 1'000'000;
    for (int batch : {1, 64, 4096, kLength * 2}) {
        NativeArray<std::uint64_t> results(kLength, Allocator::TempJob);
        ScheduleParallelFor(kLength, batch, [results](int i) { results[i] = Mix(i); }).Complete();
        for (int i = 0; i < kLength; ++i) {
            ASSERT_EQ(results[i], Mix(i)) << "batch " << batch << " index " << i;
        }
        results.Dispose();
    }
}

TEST(JobSystemTest, EveryIndexRunsExactlyOnceEvenWhenBatchesDoNotDivideTheLength) {
    std::vector<std::atomic<int>> hits(1001);
    ScheduleParallelFor(1001, 7, [&hits](int i) { hits[static_cast<std::size_t>(i)]++; }).Complete();
    for (const auto& hit : hits) {
        ASSERT_EQ(hit.load(), 1);
    }
}

TEST(JobSystemTest, ADependentJobSeesWhatItsDependencyWrote) {
    constexpr int kLength = 100'000;
    NativeArray<int> first(kLength, Allocator::TempJob);
    NativeArray<int> second(kLength, Allocator::TempJob);
    JobHandle a = ScheduleParallelFor(kLength, 16, [first](int i) { first[i] = i; });
    JobHandle b = ScheduleParallelFor(
        kLength, 16, [first, second](int i) { second[i] = first[kLength - 1 - i] + 1; }, a);
    b.Complete();
    EXPECT_TRUE(a.IsCompleted());
    for (int i = 0; i < kLength; ++i) {
        ASSERT_EQ(second[i], kLength - i);
    }
    first.Dispose();
    second.Dispose();
}

// A short job runs on the thread that completes it, after whatever it waits for, even when that finishes on a
// worker while the completing thread waits.
TEST(JobSystemTest, AShortJobAfterALongOneSeesItsResults) {
    constexpr int kLong = 200'000;
    NativeArray<std::uint64_t> mixed(kLong, Allocator::TempJob);
    NativeArray<std::uint64_t> sums(16, Allocator::TempJob);
    JobHandle produce = ScheduleParallelFor(kLong, 64, [mixed](int i) { mixed[i] = Mix(i); });
    ScheduleParallelFor(
        16, 1,
        [mixed, sums](int i) {
            std::uint64_t sum = 0;
            for (int j = i; j < kLong; j += 16) {
                sum += mixed[j];
            }
            sums[i] = sum;
        },
        produce)
        .Complete();
    for (int i = 0; i < 16; ++i) {
        std::uint64_t expected = 0;
        for (int j = i; j < kLong; j += 16) {
            expected += Mix(j);
        }
        ASSERT_EQ(sums[i], expected) << i;
    }
    mixed.Dispose();
    sums.Dispose();
}

// A short job whose indices prove slow is shared with the workers: the later indices wait until one of them
// runs on another thread (a job kept on the completing thread would wait until the deadline).
TEST(JobSystemTest, AShortJobThatProvesLongIsSharedWithTheWorkers) {
    const std::thread::id completer = std::this_thread::get_id();
    std::atomic<bool> shared{false};
    std::atomic<bool> timedOut{false};
    ScheduleParallelFor(64, 1, [&](int i) {
        if (std::this_thread::get_id() != completer) {
            shared = true;
        }
        if (i < 8) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!shared && !timedOut) {
            if (std::chrono::steady_clock::now() > deadline) {
                timedOut = true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }).Complete();
    EXPECT_TRUE(shared);
    EXPECT_FALSE(timedOut);
}

TEST(JobSystemTest, CombinedHandleCompletesAfterAllItsParts) {
    std::atomic<int> ran{0};
    std::vector<JobHandle> parts;
    for (int j = 0; j < 8; ++j) {
        parts.push_back(ScheduleParallelFor(1000, 10, [&ran](int) { ran++; }));
    }
    JobHandle all = JobHandle::CombineDependencies(parts);
    std::atomic<int> seenAfter{-1};
    ScheduleParallelFor(
        1, 1, [&](int) { seenAfter = ran.load(); }, all)
        .Complete();
    EXPECT_EQ(seenAfter.load(), 8000);
    EXPECT_TRUE(all.IsCompleted());
}

TEST(JobSystemTest, DefaultAndEmptyHandlesAreComplete) {
    EXPECT_TRUE(JobHandle().IsCompleted());
    JobHandle().Complete();
    JobHandle empty = ScheduleParallelFor(0, 1, [](int) { FAIL(); });
    empty.Complete();
    EXPECT_TRUE(empty.IsCompleted());
}

TEST(JobSystemTest, IsCompletedPollsWithoutBlocking) {
    std::atomic<bool> release{false};
    JobHandle job = ScheduleParallelFor(1, 1, [&release](int) {
        while (!release) {
            std::this_thread::yield();
        }
    });
    EXPECT_FALSE(job.IsCompleted());
    release = true;
    job.Complete();
    EXPECT_TRUE(job.IsCompleted());
}

using detail::JobPhase;

JobPhase PhaseOf(const JobHandle& handle) {
    return handle.State()->phase.load();
}

// Polls until the handle reports completion, without ever completing it; false if it never does.
bool PollUntilCompleted(const JobHandle& handle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!handle.IsCompleted()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

// A short job and the short job after it, never completed, only polled: the poll hands both to the workers.
TEST(JobSystemTest, ShortJobsFinishWhenOnlyPolled) {
    NativeArray<int> first(100, Allocator::TempJob);
    NativeArray<int> second(100, Allocator::TempJob);
    JobHandle a = ScheduleParallelFor(100, 1, [first](int i) { first[i] = i * 2; });
    JobHandle b = ScheduleParallelFor(
        100, 1, [first, second](int i) { second[i] = first[99 - i] + 1; }, a);
    EXPECT_EQ(PhaseOf(a), JobPhase::Local);
    EXPECT_EQ(PhaseOf(b), JobPhase::Waiting);
    ASSERT_TRUE(PollUntilCompleted(b));
    EXPECT_EQ(PhaseOf(a), JobPhase::Done);
    EXPECT_EQ(PhaseOf(b), JobPhase::Done);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(second[i], (99 - i) * 2 + 1) << i;
    }
    first.Dispose();
    second.Dispose();
}

// A long job goes to the workers as it is scheduled: it finishes while the scheduling thread neither completes
// nor polls it.
TEST(JobSystemTest, ALongJobRunsOnTheWorkersWithoutBeingCompleted) {
    constexpr int kLength = 4096;
    std::atomic<int> ran{0};
    JobHandle job = ScheduleParallelFor(kLength, 1, [&ran](int) { ran.fetch_add(1); });
    const JobPhase scheduled = PhaseOf(job);
    EXPECT_TRUE(scheduled == JobPhase::Shared || scheduled == JobPhase::Done);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ran.load() < kLength && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    EXPECT_EQ(ran.load(), kLength);
    job.Complete();
    EXPECT_EQ(PhaseOf(job), JobPhase::Done);
}

// Each job's phase at each point of its life: waiting on a dependency, local or shared once it may run, done.
TEST(JobSystemTest, PhasesOnlyMoveForward) {
    std::atomic<bool> release{false};
    auto holdUntilReleased = [&release](int) {
        while (!release) {
            std::this_thread::yield();
        }
    };
    JobHandle longJob = ScheduleParallelFor(2000, 2000, holdUntilReleased);
    JobHandle shortJob = ScheduleParallelFor(10, 1, [](int) {});
    JobHandle afterLong = ScheduleParallelFor(
        10, 1, [](int) {}, longJob);
    JobHandle empty = ScheduleParallelFor(0, 1, [](int) {});
    EXPECT_EQ(PhaseOf(longJob), JobPhase::Shared);
    EXPECT_EQ(PhaseOf(shortJob), JobPhase::Local);
    EXPECT_EQ(PhaseOf(afterLong), JobPhase::Waiting);
    EXPECT_EQ(PhaseOf(empty), JobPhase::Done);

    static_cast<void>(shortJob.IsCompleted());  // the poll hands it over; a worker may finish it at once
    const JobPhase polled = PhaseOf(shortJob);
    EXPECT_TRUE(polled == JobPhase::Shared || polled == JobPhase::Done);
    EXPECT_FALSE(afterLong.IsCompleted());
    EXPECT_EQ(PhaseOf(afterLong), JobPhase::Waiting);

    release = true;
    afterLong.Complete();
    shortJob.Complete();
    for (const JobHandle& job : {longJob, shortJob, afterLong, empty}) {
        EXPECT_EQ(PhaseOf(job), JobPhase::Done);
        EXPECT_TRUE(job.IsCompleted());
    }
}

// Chains of short and long jobs scheduled, polled and completed from several threads at once (run under the
// sanitizers): every result arrives, every job ends done.
TEST(JobSystemTest, ChainsOnSeveralThreadsAtOnceAllFinish) {
    constexpr int kThreads = 4;
    constexpr int kRounds = 60;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int round = 0; round < kRounds; ++round) {
                const int longLength = 1500 + 100 * (round % 5);
                NativeArray<int> small(64, Allocator::TempJob);
                NativeArray<int> large(longLength, Allocator::TempJob);
                NativeArray<int> total(1, Allocator::TempJob);
                JobHandle a = ScheduleParallelFor(64, 1 + round % 7, [small](int i) { small[i] = i; });
                JobHandle b = ScheduleParallelFor(
                    longLength, 16, [small, large](int i) { large[i] = small[i % 64] + 1; }, a);
                JobHandle c = ScheduleParallelFor(
                    1, 1,
                    [large, total, longLength](int) {
                        int sum = 0;
                        for (int i = 0; i < longLength; ++i) {
                            sum += large[i];
                        }
                        total[0] = sum;
                    },
                    b);
                if ((t + round) % 2 == 0) {
                    if (!PollUntilCompleted(c)) {
                        ++wrong;
                    }
                } else {
                    c.Complete();
                }
                int expected = 0;
                for (int i = 0; i < longLength; ++i) {
                    expected += i % 64 + 1;
                }
                if (total[0] != expected || !a.IsCompleted() || !b.IsCompleted()) {
                    ++wrong;
                }
                small.Dispose();
                large.Dispose();
                total.Dispose();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

// Nobody calls Complete: the polls alone must get the short job run, and its writes must be visible after the
// poll that reports it done.
TEST(JobSystemTest, AShortJobCompletedOnlyByPollingFinishesAndShowsItsResults) {
    constexpr int kLength = 16;
    NativeArray<int> results(kLength, Allocator::TempJob);
    JobHandle job = ScheduleParallelFor(kLength, 4, [results](int i) { results[i] = i * i + 1; });
    // Generous: only a job that never runs reaches it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!job.IsCompleted() && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(job.IsCompleted());
    for (int i = 0; i < kLength; ++i) {
        EXPECT_EQ(results[i], i * i + 1) << i;
    }
    results.Dispose();
}

// What a job's capture saw of its own end. Plain fields: a poll that reports the job complete must see them
// written, as a caller that frees what the captures point to relies on.
struct CaptureEnd {
    bool destroyed = false;
    std::thread::id thread;
    std::chrono::steady_clock::time_point time;
};

// Lives only in the job's body; its destructor is slow, so a body destroyed after the job reads as complete
// is still being destroyed when the poll returns.
struct SlowCapture {
    CaptureEnd* end;
    explicit SlowCapture(CaptureEnd* end) : end(end) {}
    SlowCapture(const SlowCapture&) = delete;
    SlowCapture& operator=(const SlowCapture&) = delete;
    ~SlowCapture() {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        end->thread = std::this_thread::get_id();
        end->time = std::chrono::steady_clock::now();
        end->destroyed = true;
    }
};

// A long job runs on the workers as scheduled, a short one once polled: either way the worker that finishes it
// destroys the body, and a poll that sees the job complete sees that destructor already finished.
TEST(JobSystemTest, APollThatSeesAJobCompleteSeesItsCapturesDestroyed) {
    for (const int length : {4096, 16}) {
        CaptureEnd end;
        JobHandle job = ScheduleParallelFor(length, 1, [capture = std::make_shared<SlowCapture>(&end)](int) {});
        ASSERT_TRUE(PollUntilCompleted(job)) << length;
        const auto seen = std::chrono::steady_clock::now();
        EXPECT_TRUE(end.destroyed) << length;
        EXPECT_NE(end.thread, std::this_thread::get_id()) << length;
        EXPECT_LE(end.time, seen) << length;
        job.Complete();
    }
}

TEST(JobSystemTest, AnErrorInABodyIsRethrownOnceByCompleteAndSkipsDependents) {
    std::atomic<bool> dependentRan{false};
    JobHandle failing = ScheduleParallelFor(100, 1, [](int i) {
        if (i == 42) {
            throw std::runtime_error("bad index");
        }
    });
    JobHandle dependent = ScheduleParallelFor(
        1, 1, [&dependentRan](int) { dependentRan = true; }, failing);
    EXPECT_THROW(dependent.Complete(), std::runtime_error);
    EXPECT_FALSE(dependentRan);
    EXPECT_THROW(failing.Complete(), std::runtime_error);
    EXPECT_NO_THROW(failing.Complete());
    EXPECT_TRUE(failing.IsCompleted());
}

TEST(JobSystemTest, RejectsBadArguments) {
    EXPECT_THROW(ScheduleParallelFor(-1, 1, [](int) {}), ArgumentOutOfRangeError);
    EXPECT_THROW(ScheduleParallelFor(10, 0, [](int) {}), ArgumentOutOfRangeError);
    EXPECT_THROW(ScheduleParallelFor(10, 1, nullptr), ArgumentNullError);
}

TEST(JobSystemTest, PoolHasAtLeastOneWorker) {
    EXPECT_GE(JobSystem::WorkerCount(), 1);
}

}  // namespace
}  // namespace corvane::platform
