// corvane-play: the engine's player. Builds the engine, registers the demo content, runs frames at 1/60 s
// until the frame count is reached or the game quits, and prints the log lines that pass the logger's filter
// (every line with --verbose).
#include <cstdlib>
#include <iostream>
#include <string>

#include "host/demo/DemoContent.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/StartupHooks.h"
#include "platform/system/Application.h"

namespace {

struct Options {
    int frames = 600;
    std::string dataPath;
    bool verbose = false;
};

void PrintUsage() {
    std::cout << "usage: corvane-play [--frames N] [--data DIR] [--verbose]\n"
                 "  --frames N   number of frames to run at 1/60 s (default 600)\n"
                 "  --data DIR   persistent data folder (save file, preferences);\n"
                 "               default $XDG_DATA_HOME/Corvane or ~/.local/share/Corvane\n"
                 "  --verbose    print information lines too (the game's start-up filters them out)\n";
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--frames" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            if (end == nullptr || *end != '\0' || frames < 0 || frames > 10'000'000) {
                std::cerr << "corvane-play: --frames takes a whole number from 0 to 10000000\n";
                return false;
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--data" && hasValue) {
            options.dataPath = argv[++i];
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else {
            std::cerr << "corvane-play: unknown or incomplete option '" << arg << "'\n";
            PrintUsage();
            return false;
        }
    }
    return true;
}

const char* Prefix(corvane::platform::LogType type) {
    using corvane::platform::LogType;
    switch (type) {
        case LogType::Error: return "[error] ";
        case LogType::Assert: return "[assert] ";
        case LogType::Warning: return "[warning] ";
        case LogType::Log: return "[info] ";
        case LogType::Exception: return "[exception] ";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    using namespace corvane;
    platform::Engine engine;
    platform::Debug::logger().AddSink(
        [](const platform::LogEntry& entry) {
            std::cout << Prefix(entry.type) << entry.message;
            if (!entry.context.empty()) {
                std::cout << "  <" << entry.context << ">";
            }
            std::cout << '\n';
        },
        /*filtered=*/!options.verbose);

    if (!options.dataPath.empty()) {
        platform::Application::SetPersistentDataPath(options.dataPath);
    }

    // The game's start-up hooks run before its first scene loads, with the data folder already set.
    platform::StartupHooks::RunAll();
    demo::BuildDemoContent(engine);
    int frame = 0;
    while (frame < options.frames && !platform::Application::quitRequested()) {
        engine.Tick(1.0f / 60.0f);
        ++frame;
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
