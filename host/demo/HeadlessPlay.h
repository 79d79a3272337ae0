#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace corvane::demo {

// What the headless player was asked for on its command line.
struct PlayOptions {
    int frames = 6000;
    std::string dataPath;
    bool verbose = false;
    bool scripted = true;
};

enum class PlayCommand { Run, Help, Invalid };

void PrintPlayUsage(std::ostream& out);

// Reads the options after the program name. A malformed option (unknown, without its value, or with a value
// that is empty or out of range) is reported on err with the usage text: Invalid. --help prints the usage on
// out: Help.
PlayCommand ParsePlayOptions(const std::vector<std::string>& args, PlayOptions& options, std::ostream& out,
                             std::ostream& err);

// Whether an information line tells the story of the run (the route, narration and subtitles, exchanges,
// level loads, checkpoints, deaths, saves): those are printed without --verbose.
bool IsStoryLine(const std::string& message);

// Ticks up to `frames` frames while the game has not asked to quit; `ran` counts the frames that ended. An
// exception that escapes a frame ends the run: it is logged as an exception and the result is false.
bool RunFrames(int frames, const std::function<void()>& tick, int& ran);

}  // namespace corvane::demo
