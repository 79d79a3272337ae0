// The demo chapter played headless as fast as it can: the scripted route from the main menu through the three
// levels to the end, one engine tick of 1/60 s per frame, each frame timed. Reported per run: the mean, 99th
// percentile and worst frame time against a budget of 1 ms a frame, the number of frames, and the process's
// peak resident memory (goal: under 64 MB). The baseline of the same run is the same game with no scripted
// input, idling on its main menu for as many frames.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "host/demo/DemoContent.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/system/Application.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMostFrames = 6000;
constexpr double kBudgetMs = 1.0;

int chapterFrames = 0;

// A data folder of its own for each run, so every run starts from a fresh save.
class DataFolder {
public:
    DataFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("corvane-bench-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Each frame's wall-clock and CPU time of this thread, in milliseconds. The CPU time leaves out the waits of a
// busy machine.
struct FrameTimes {
    std::vector<double> wall;
    std::vector<double> cpu;
};

// Plays one game to its end (or `frames` frames).
FrameTimes Play(bool scripted, int frames) {
    DataFolder data;
    Engine engine;
    Application::SetPersistentDataPath(data.path());
    Debug::logger().SetFilterLogType(LogType::Warning);
    demo::BuildDemoContent(engine, scripted);
    FrameTimes times;
    for (int i = 0; i < frames && !Application::quitRequested(); ++i) {
        const double cpuStart = ThreadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        engine.Tick(kFrame);
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        times.wall.push_back(elapsed.count());
        times.cpu.push_back(ThreadCpuMs() - cpuStart);
    }
    return times;
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

struct Summary {
    double mean = 0.0;
    double p99 = 0.0;
    double worst = 0.0;
    double overBudget = 0.0;
};

Summary Summarise(std::vector<double> times) {
    Summary summary;
    if (times.empty()) {
        return summary;
    }
    std::sort(times.begin(), times.end());
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    const auto p99 = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(times.size()))) - 1;
    summary.mean = mean;
    summary.p99 = times[p99];
    summary.worst = times.back();
    summary.overBudget =
        static_cast<double>(std::count_if(times.begin(), times.end(), [](double ms) { return ms > kBudgetMs; }));
    return summary;
}

void Report(benchmark::State& state, const FrameTimes& times) {
    const Summary wall = Summarise(times.wall);
    const Summary cpu = Summarise(times.cpu);
    state.counters["frames"] = static_cast<double>(times.wall.size()) / static_cast<double>(state.iterations());
    state.counters["mean_ms"] = wall.mean;
    state.counters["p99_ms"] = wall.p99;
    state.counters["worst_ms"] = wall.worst;
    state.counters["over_budget"] = wall.overBudget;
    state.counters["cpu_mean_ms"] = cpu.mean;
    state.counters["cpu_p99_ms"] = cpu.p99;
    state.counters["cpu_worst_ms"] = cpu.worst;
    state.counters["cpu_over_budget"] = cpu.overBudget;
    state.counters["peak_MB"] = PeakMegabytes();
}

void Append(FrameTimes& all, const FrameTimes& run) {
    all.wall.insert(all.wall.end(), run.wall.begin(), run.wall.end());
    all.cpu.insert(all.cpu.end(), run.cpu.begin(), run.cpu.end());
}

void ChapterPlayedByTheRoute(benchmark::State& state) {
    FrameTimes all;
    for (auto _ : state) {
        const FrameTimes run = Play(true, kMostFrames);
        if (!Application::quitRequested()) {
            state.SkipWithError("the route did not reach the chapter's end");
            return;
        }
        chapterFrames = static_cast<int>(run.wall.size());
        Append(all, run);
    }
    Report(state, all);
}

void BaselineIdleOnTheMainMenu(benchmark::State& state) {
    FrameTimes all;
    for (auto _ : state) {
        Append(all, Play(false, chapterFrames > 0 ? chapterFrames : 1500));
    }
    Report(state, all);
}

}  // namespace

BENCHMARK(ChapterPlayedByTheRoute)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BaselineIdleOnTheMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
