/*
 * Checks the command line and the frame loop of the headless player. ParsePlayOptions() fills a
 * PlayOptions and returns what to do, with the help text going to one stream and errors to the
 * other; RunFrames() calls a function once per frame and reports how many frames were completed.
 */
#include "host/demo/HeadlessPlay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using demo::PlayCommand;
using demo::PlayOptions;

TEST(HeadlessPlayTest, ReadsItsOptions) {
    PlayOptions options;
    std::ostringstream out;
    std::ostringstream err;
    // Read before parsing, while the options still hold their defaults.
    EXPECT_EQ(options.frames, 6000) << "the whole chapter fits the default";
    EXPECT_TRUE(options.scripted);
    EXPECT_EQ(
        demo::ParsePlayOptions({"--frames", "0", "--data", "/tmp/x", "--verbose", "--no-script"}, options, out, err),
        PlayCommand::Run);
    // Zero frames is a valid count, whereas -1 is rejected in the next test.
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.dataPath, "/tmp/x");
    EXPECT_TRUE(options.verbose);
    EXPECT_FALSE(options.scripted);
    EXPECT_EQ(demo::ParsePlayOptions({"--help"}, options, out, err), PlayCommand::Help);
    EXPECT_NE(out.str().find("usage: corvane-play"), std::string::npos);
    EXPECT_TRUE(err.str().empty());
}

TEST(HeadlessPlayTest, MalformedOptionsAreErrorsWithTheUsageText) {
    // Covers empty, missing, negative and unknown arguments. "12x" and "1e9" begin with digits, so
    // a parser that stopped at the first other character would accept them.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", ""}, {"--data", ""},      {"--frames", "12x"}, {"--frames", "-1"},
        {"--frames"},     {"--frames", "1e9"}, {"--data"},          {"--fast"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " '" + args[1] + "'" : std::string()));
        PlayOptions options;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(demo::ParsePlayOptions(args, options, out, err), PlayCommand::Invalid);
        EXPECT_NE(err.str().find("usage: corvane-play"), std::string::npos);
    }
}

TEST_F(EngineFixture, HeadlessPlayStopsAndLogsWhenAnExceptionEscapesAFrame) {
    int ticks = 0;
    // Starts at a value that no frame count can have, so a missing write would show.
    int ran = -1;
    EXPECT_FALSE(demo::RunFrames(
        10,
        [&] {
            // The third call throws: three calls were begun but two completed, so ran is 2, and
            // the remaining seven frames are not run.
            if (++ticks == 3) {
                throw std::runtime_error("broken frame");
            }
        },
        ran));
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(log().Contains(LogType::Exception, "broken frame"));

    // The engine still ticks after the logged exception, and ran is overwritten, not added to.
    EXPECT_TRUE(demo::RunFrames(
        4, [&] { Tick(); }, ran));
    EXPECT_EQ(ran, 4);
}

}  // namespace
}  // namespace corvane::testing
