/*
 * Checks a wrapper whose value is reset when its owner is copied but kept when the owner is moved.
 * The holder declares no copy or move of its own, so each wrapped member decides for itself, while
 * the plain int beside them is copied as usual.
 */
#include "foundation/core/FreshOnCopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace corvane {
namespace {

std::shared_ptr<int> NewCounter() {
    return std::make_shared<int>(7);
}

struct Holder {
    FreshOnCopy<std::vector<int>> list;
    // The factory makes the fresh value; without one, a copied shared pointer could not start with
    // an object of its own.
    FreshOnCopy<std::shared_ptr<int>, &NewCounter> counter;
    FreshOnCopy<bool> flag;
    FreshOnCopy<float> timer;
    int setting = 0;
};

TEST(FreshOnCopyTest, ACopyStartsFreshWhileTheOriginalAndAMoveKeepTheirValues) {
    Holder original;
    original.list.push_back(1);
    *original.counter = 9;
    original.flag = true;
    original.timer = 2.0f;
    original.timer -= 0.5f;
    original.timer += 0.25f;
    original.setting = 3;

    const Holder copy = original;
    EXPECT_TRUE(copy.list.empty());
    ASSERT_TRUE(copy.counter);
    EXPECT_NE(copy.counter, original.counter) << "its own, made by the factory";
    EXPECT_EQ(*copy.counter, 7);
    EXPECT_FALSE(copy.flag);
    EXPECT_EQ(static_cast<float>(copy.timer), 0.0f);
    EXPECT_EQ(copy.setting, 3);

    EXPECT_EQ(original.list, std::vector<int>{1});
    EXPECT_EQ(*original.counter, 9);
    EXPECT_TRUE(original.flag);
    // 2.0 - 0.5 + 0.25 = 1.75, exact in binary, so comparing for equality is sound.
    EXPECT_EQ(static_cast<float>(original.timer), 1.75f);

    Holder assigned;
    assigned.list = {4, 5};
    assigned.flag = true;
    assigned = original;
    EXPECT_TRUE(assigned.list.empty()) << "copy assignment starts fresh too";
    EXPECT_FALSE(assigned.flag);
    EXPECT_EQ(assigned.setting, 3);

    const Holder moved = std::move(original);
    EXPECT_EQ(moved.list, std::vector<int>{1});
    EXPECT_EQ(*moved.counter, 9);
    EXPECT_TRUE(moved.flag);
}

}  // namespace
}  // namespace corvane
