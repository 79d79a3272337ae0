/*
 * Checks a bag that hands out its items in random order, one full pass at a time. A draw picks a
 * slot from the cursor onward, swaps that item into the cursor's slot and advances, so drawn items
 * gather at the front. The first draw of a pass leaves out the last slot, which holds the item
 * drawn last, and this prevents a repeat across passes. Enumeration draws through the same cursor
 * as Next.
 */
#include "foundation/utilities/ShuffleBag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utilities/IndexShuffleBag.h"
#include "platform/core/Errors.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Answers with scripted offsets above the lower bound and records every range asked for.
class ScriptedSource : public IRandomSource {
public:
    // With no offsets left, or none given, each answer is the lower bound, which makes the bag
    // draw its items in their current order.
    explicit ScriptedSource(std::deque<int> offsets = {}) : offsets_(std::move(offsets)) {}
    int Range(int min, int maxExclusive) override {
        calls.emplace_back(min, maxExclusive);
        int offset = 0;
        if (!offsets_.empty()) {
            offset = offsets_.front();
            offsets_.pop_front();
        }
        return min + offset;
    }
    std::vector<std::pair<int, int>> calls;

private:
    std::deque<int> offsets_;
};

class ShuffleBagTest : public EngineFixture {};

TEST_F(ShuffleBagTest, DrawsSwapIntoTheCursorAndLeaveTheLastSlotOutOfEachFirstDraw) {
    ShuffleBag<std::string> bag(3);
    for (const char* item : {"a", "b", "c"}) {
        bag.Add(item);
    }
    // The test keeps its own pointer so that it can read the recorded ranges after the bag has
    // used the source.
    auto source = std::make_shared<ScriptedSource>(std::deque<int>{1, 1, 0, 0});
    bag.SetRandom(source);

    // Pass one: slot 1 (b) to the front, then the slot after the cursor (c), then a.
    EXPECT_EQ(bag.Next(false), "b");
    EXPECT_EQ(bag.Next(false), "c");
    EXPECT_EQ(bag.Next(false), "a");
    // Pass two starts without the last slot, which holds a.
    EXPECT_EQ(bag.Next(false), "b");
    // With three items the first draw asks for 0 to 2 exclusive, omitting slot 2, and later draws
    // ask from the cursor up to 3. The fourth range equals the first because a new pass has begun.
    const std::vector<std::pair<int, int>> expected = {{0, 2}, {1, 3}, {2, 3}, {0, 2}};
    EXPECT_EQ(source->calls, expected);
}

// With one item there is no choice. With two, leaving out the last slot fixes the first draw to
// slot 0, and the second draw has just slot 1 left, so the order alternates whatever the random
// source says.
TEST_F(ShuffleBagTest, SmallBagsRepeatWithoutChance) {
    ShuffleBag<char> one(1);
    one.Add('x');
    ShuffleBag<char> two(2);
    two.Add('A');
    two.Add('B');
    std::string drawnOne;
    std::string drawnTwo;
    for (int i = 0; i < 6; ++i) {
        drawnOne += one.Next(false);
        drawnTwo += two.Next(false);
    }
    EXPECT_EQ(drawnOne, "xxxxxx");
    EXPECT_EQ(drawnTwo, "ABABAB");
}

TEST_F(ShuffleBagTest, EveryPassIsAPermutationThatDoesNotRepeatAcrossItsBoundary) {
    for (int size : {3, 5, 8}) {
        IndexShuffleBag bag(size);
        // No index is -1, so the boundary check passes trivially for the first pass.
        int previous = -1;
        for (int pass = 0; pass < 200; ++pass) {
            std::vector<int> drawn;
            for (int i = 0; i < size; ++i) {
                drawn.push_back(bag.Next(false));
            }
            EXPECT_NE(drawn.front(), previous) << "size " << size << " pass " << pass;
            // Has to be read before the sort below, which destroys the draw order.
            previous = drawn.back();
            std::sort(drawn.begin(), drawn.end());
            for (int i = 0; i < size; ++i) {
                ASSERT_EQ(drawn[static_cast<std::size_t>(i)], i) << "size " << size << " pass " << pass;
            }
        }
    }
}

TEST_F(ShuffleBagTest, NoWrapDrawsEachIndexOnceThenIsExhausted) {
    std::set<int> firsts;
    for (int run = 0; run < 100; ++run) {
        // A new bag for each run, because the argument true forbids wrapping into another pass
        // once all four indexes are drawn.
        IndexShuffleBag bag(4);
        std::set<int> drawn;
        while (bag.HasNext()) {
            const int index = bag.Next(true);
            if (drawn.empty()) {
                firsts.insert(index);
            }
            drawn.insert(index);
        }
        ASSERT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
        EXPECT_THROW(bag.Next(true), ArgumentOutOfRangeError);
    }
    // The last slot is skipped even in a fresh bag's first pass, so index 3 does not open a run. A
    // hundred runs make it practically certain that the other three all appear.
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 2})) << "the last index may never come first";
}

TEST_F(ShuffleBagTest, RefusesBadUse) {
    ShuffleBag<int> empty(0);
    // A bag with capacity zero can be built; the error comes when something is drawn from it.
    EXPECT_THROW(empty.Next(false), InvalidOperationError);
    EXPECT_THROW(empty.SetRandom(nullptr), ArgumentNullError);
    EXPECT_THROW(ShuffleBag<int>(-1), ArgumentOutOfRangeError);

    // A source that answers outside the range it was asked for is caught before the list is touched.
    ShuffleBag<int> bag(2);
    bag.Add(1);
    bag.Add(2);
    // The answer is 0 + 5, far beyond the two slots held.
    bag.SetRandom(std::make_shared<ScriptedSource>(std::deque<int>{5}));
    EXPECT_THROW(bag.Next(false), ArgumentOutOfRangeError);
}

TEST_F(ShuffleBagTest, EnumerationDrawsAsManyItemsAsTheBagHoldsFromTheCursorOn) {
    IndexShuffleBag bag(5);
    // A full loop draws five items and finishes the pass, so the second round starts a new one and
    // again sees each index once.
    for (int round = 0; round < 2; ++round) {
        std::set<int> drawn;
        int count = 0;
        for (int index : bag) {
            drawn.insert(index);
            ++count;
        }
        EXPECT_EQ(count, 5);
        EXPECT_EQ(drawn.size(), 5u);
    }

    // Started mid-pass it finishes the pass and runs into the next one.
    IndexShuffleBag scripted(3);
    scripted.SetRandom(std::make_shared<ScriptedSource>());
    // Draws index 0 and moves the cursor to 1. The loop then yields 1 and 2, wraps, and yields 0,
    // for three items in total.
    scripted.Next(false);
    std::vector<int> drawn;
    for (int index : scripted) {
        drawn.push_back(index);
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 0}));
}

TEST_F(ShuffleBagTest, EnumeratorEndsOnTheDefaultAndRefusesResetAndUseAfterDispose) {
    ShuffleBag<std::string> bag(1);
    bag.Add("only");
    auto enumerator = bag.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_EQ(enumerator.Current(), "only");
    EXPECT_FALSE(enumerator.MoveNext());
    // After the end, Current falls back to an empty string instead of keeping "only", and further
    // MoveNext calls keep returning false.
    EXPECT_EQ(enumerator.Current(), "");
    EXPECT_FALSE(enumerator.MoveNext());
    EXPECT_THROW(enumerator.Reset(), NotImplementedError);
    enumerator.Dispose();
    EXPECT_THROW(enumerator.MoveNext(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
