// corvane-play: the engine's player. Builds the engine, registers the demo content, runs frames at 1/60 s
// until the frame count is reached or the game quits, and prints the log lines that pass the logger's filter
// (every line with --verbose), and the story of the run: the scripted route, narration, exchanges, level loads,
// checkpoints, deaths and saves.
#include <iostream>
#include <string>
#include <vector>

#include "host/demo/DemoContent.h"
#include "host/demo/HeadlessPlay.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupHooks.h"
#include "platform/system/Application.h"

namespace {

const char* Prefix(corvane::platform::LogType type) {
    using corvane::platform::LogType;
    switch (type) {
        case LogType::Error:
            return "[error] ";
        case LogType::Assert:
            return "[assert] ";
        case LogType::Warning:
            return "[warning] ";
        case LogType::Log:
            return "[info] ";
        case LogType::Exception:
            return "[exception] ";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    corvane::demo::PlayOptions options;
    switch (corvane::demo::ParsePlayOptions(std::vector<std::string>(argv + 1, argv + argc), options, std::cout,
                                            std::cerr)) {
        case corvane::demo::PlayCommand::Run:
            break;
        case corvane::demo::PlayCommand::Help:
            return 0;
        case corvane::demo::PlayCommand::Invalid:
            return 2;
    }
    using namespace corvane;
    platform::Engine engine;
    const auto print = [](const platform::LogEntry& entry) {
        std::cout << Prefix(entry.type) << entry.message;
        if (!entry.context.empty()) {
            std::cout << "  <" << entry.context << ">";
        }
        std::cout << '\n';
    };
    // The logger's filter (set by the game's start-up) passes warnings and errors; the story's information
    // lines pass too, and --verbose prints everything.
    platform::Debug::logger().AddSink(
        [print, verbose = options.verbose](const platform::LogEntry& entry) {
            if (verbose || platform::Debug::logger().IsLogTypeAllowed(entry.type) ||
                (entry.type == platform::LogType::Log && demo::IsStoryLine(entry.message))) {
                print(entry);
            }
        },
        /*filtered=*/false);

    if (!options.dataPath.empty()) {
        platform::Application::SetPersistentDataPath(options.dataPath);
    }

    // The game's start-up hooks run before its first scene loads, with the data folder already set.
    platform::StartupHooks::RunAll();
    demo::BuildDemoContent(engine, options.scripted);
    int frame = 0;
    if (!demo::RunFrames(
            options.frames, [&engine] { engine.Tick(1.0f / 60.0f); }, frame)) {
        // The exception is logged; the engine's state after a frame broken half-way is not worth going on with.
        std::cerr << "corvane-play: an exception escaped frame " << frame + 1 << "; stopping\n";
        return 1;
    }
    std::cout << "corvane-play: ran " << frame << " frames; scenes:";
    const platform::Scene active = platform::SceneManager::GetActiveScene();
    for (int i = 0; i < platform::SceneManager::sceneCount(); ++i) {
        const platform::Scene scene = platform::SceneManager::GetSceneAt(i);
        std::cout << ' ' << scene.name() << (scene == active ? " (active)" : "");
    }
    std::cout << '\n';
    return platform::Application::quitRequested() ? platform::Application::exitCode() : 0;
}
