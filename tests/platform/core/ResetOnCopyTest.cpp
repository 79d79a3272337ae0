#include "platform/core/ResetOnCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::testing {
namespace {

using platform::ResetOnCopy;

struct Configured {
    float speed = 1.0f;
    std::string label = "a";
    struct Runtime {
        int frames = 0;
        std::vector<int> seen;
    };
    ResetOnCopy<Runtime> runtime;
};

TEST(ResetOnCopyTest, ACopyKeepsTheConfigurationAndStartsItsStateFresh) {
    Configured original;
    original.speed = 4.0f;
    original.label = "b";
    original.runtime->frames = 7;
    original.runtime->seen = {1, 2};

    Configured copy(original);
    EXPECT_EQ(copy.speed, 4.0f);
    EXPECT_EQ(copy.label, "b");
    EXPECT_EQ(copy.runtime->frames, 0);
    EXPECT_TRUE(copy.runtime->seen.empty());
    EXPECT_EQ(original.runtime->frames, 7) << "the original keeps its state";

    copy.runtime->frames = 3;
    copy = original;
    EXPECT_EQ(copy.runtime->frames, 0) << "assigning a copy resets too";

    Configured moved(std::move(original));
    EXPECT_EQ((*moved.runtime).seen, (std::vector<int>{1, 2})) << "a move carries the state";
}

}  // namespace
}  // namespace corvane::testing
