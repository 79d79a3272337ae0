#include "platform/jobs/JobSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/core/Errors.h"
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
