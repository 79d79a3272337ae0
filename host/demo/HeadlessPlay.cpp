/*
 * Turns the command line of a headless run into options, picks out the log lines that tell the
 * run's story, and drives the frames. None of these functions keeps state between calls: parsed
 * values go into the caller's PlayOptions, and the outcome of the frames comes back through the
 * result and `ran`. Options that are not named keep the value the caller's struct came with.
 */
#include "host/demo/HeadlessPlay.h"

#include <cstdlib>
#include <exception>
#include <ostream>

#include "platform/core/Debug.h"
#include "platform/system/Application.h"

namespace corvane::demo {

namespace {
// At 1/60 s a frame this is about 46 hours of play. It also keeps the cast to int in
// ParsePlayOptions lossless; the message there spells the number out, so change both together.
constexpr long kMostFrames = 10'000'000;
}  // namespace

void PrintPlayUsage(std::ostream& out) {
    out << "usage: corvane-play [--frames N] [--data DIR] [--no-script] [--verbose]\n"
           "  --frames N   number of frames to run at 1/60 s (default 6000, enough for the whole chapter)\n"
           "  --data DIR   persistent data folder (save file, preferences);\n"
           "               default $XDG_DATA_HOME/Corvane or ~/.local/share/Corvane\n"
           "  --no-script  no scripted input: the game waits on its main menu\n"
           "  --verbose    print information lines too (the game's start-up filters them out)\n";
}

PlayCommand ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::ostream& out,
                             std::ostream& err) {
    const auto invalid = [&](const std::string& message) {
        err << "corvane-play: " << message << '\n';
        PrintPlayUsage(err);
        return PlayCommand::Invalid;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option that needs a value but stands last matches neither of its branches and ends in
        // the final else, reported as incomplete.
        const bool hasValue = i + 1 < args.size();
        if (arg == "--frames" && hasValue) {
            const std::string& text = args[++i];
            char* end = nullptr;
            // `end` stops at the first character that is not part of the number, so "12x" is
            // refused. A number too big for long comes back as the largest or smallest long and
            // fails the range test.
            const long frames = std::strtol(text.c_str(), &end, 10);
            // strtol reads nothing from an empty text and reports 0: that is no number.
            if (text.empty() || *end != '\0' || frames < 0 || frames > kMostFrames) {
                return invalid("--frames takes a whole number from 0 to 10000000");
            }
            options.frames = static_cast<int>(frames);
        } else if (arg == "--data" && hasValue) {
            // The increment takes the next argument as the value whatever it looks like: "--data
            // --verbose" names a folder called "--verbose".
            if (args[++i].empty()) {
                return invalid("--data takes a folder");
            }
            options.dataPath = args[i];
        } else if (arg == "--no-script") {
            options.scripted = false;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returns at once, so arguments after the help option are not checked.
            PrintPlayUsage(out);
            return PlayCommand::Help;
        } else {
            return invalid("unknown or incomplete option '" + arg + "'");
        }
    }
    return PlayCommand::Run;
}

bool IsStoryLine(const std::string& message) {
    static constexpr const char* kStoryPrefixes[] = {
        "[Demo] ",
        "[Exchange] Starting",
        "[Checkpoint] Checkpoint reached",
        "[CheckpointSpawn] Resuming",
        "[Narrator] ",
        "[Subtitles] ",
        "[Death] ",
        "SceneLoader: running the load of ",
        "SaveManager: saving",
        "Unlocking achievement",
    };
    // The match is case-sensitive and starts at the first character; a prefix further inside the
    // message does not count.
    for (const char* prefix : kStoryPrefixes) {
        if (message.starts_with(prefix)) {
            return true;
        }
    }
    return false;
}

bool RunFrames(int frames, const std::function<void()>& tick, int& ran) {
    ran = 0;
    try {
        // Quitting is tested between frames: a frame that asks to quit still finishes and is
        // counted.
        while (ran < frames && !platform::Application::quitRequested()) {
            tick();
            // Counted after the tick, so when the third frame throws, `ran` stays at 2.
            ++ran;
        }
    } catch (const std::exception& error) {
        platform::Debug::LogException(error);
        return false;
    } catch (...) {
        platform::Debug::LogException(std::current_exception());
        return false;
    }
    return true;
}

}  // namespace corvane::demo
