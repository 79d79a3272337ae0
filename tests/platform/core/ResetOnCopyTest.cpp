/*
 * Checks that a `ResetOnCopy` field starts fresh when its owner is copied or assigned, while plain
 * fields beside it are copied and a move carries everything. `Configured` holds one such field for
 * each supported kind of value, and the tests fill it, copy it and compare both sides.
 * Compile-time checks make sure that a holder cannot be copied by itself by accident.
 */
#include "platform/core/ResetOnCopy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace corvane::testing {
namespace {

using platform::ResetOnCopy;

// The factory's 7 differs from both a null pointer and the 9 set later, so a test can tell where a
// counter came from.
std::shared_ptr<int> NewCounter() {
    return std::make_shared<int>(7);
}

// Configuration beside run-time state of every kind: a record, public fields of class and scalar types, and one
// made by its own factory.
struct Configured {
    // Plain members are the configuration: they follow the owner's ordinary copy.
    float speed = 1.0f;
    std::string label = "a";
    struct Runtime {
        int frames = 0;
        std::vector<int> seen;
    };
    ResetOnCopy<Runtime> runtime;
    ResetOnCopy<std::vector<int>> list;
    // The second template argument makes the fresh value. Without it a new `shared_ptr` would be
    // null rather than point to a counter.
    ResetOnCopy<std::shared_ptr<int>, &NewCounter> counter;
    ResetOnCopy<bool> flag;
    ResetOnCopy<float> timer;
};

TEST(ResetOnCopyTest, ACopyKeepsTheConfigurationAndStartsItsStateFresh) {
    Configured original;
    original.speed = 4.0f;
    original.label = "b";
    original.runtime->frames = 7;
    original.runtime->seen = {1, 2};
    original.list.push_back(1);
    *original.counter = 9;
    original.flag = true;
    // Exercises the arithmetic on the holder itself: 2.0 - 0.5 + 0.25 = 1.75, the value expected
    // of the original below.
    original.timer = 2.0f;
    original.timer -= 0.5f;
    original.timer += 0.25f;

    Configured copy(original);
    EXPECT_EQ(copy.speed, 4.0f);
    EXPECT_EQ(copy.label, "b");
    EXPECT_EQ(copy.runtime->frames, 0);
    EXPECT_TRUE(copy.runtime->seen.empty());
    EXPECT_TRUE(copy.list.empty());
    ASSERT_TRUE(copy.counter);
    // Compares pointers: sharing the original's counter would let one owner change the other's
    // state.
    EXPECT_NE(copy.counter, original.counter) << "its own, made by the factory";
    EXPECT_EQ(*copy.counter, 7);
    EXPECT_FALSE(copy.flag);
    EXPECT_EQ(*copy.timer, 0.0f);

    EXPECT_EQ(original.runtime->frames, 7) << "the original keeps its state";
    EXPECT_EQ(original.list, std::vector<int>{1});
    EXPECT_EQ(*original.counter, 9);
    EXPECT_TRUE(original.flag);
    EXPECT_EQ(*original.timer, 1.75f);

    // The copy is already fresh at this point, so it needs state of its own before the assignment
    // can show a reset.
    copy.runtime->frames = 3;
    copy.list = {4, 5};
    copy.flag = true;
    copy = original;
    EXPECT_EQ(copy.runtime->frames, 0) << "assigning a copy resets too";
    EXPECT_TRUE(copy.list.empty());
    EXPECT_FALSE(copy.flag);
    EXPECT_EQ(copy.label, "b");

    // Comes last because the original's state has moved away and must not be read afterwards.
    Configured moved(std::move(original));
    EXPECT_EQ((*moved.runtime).seen, (std::vector<int>{1, 2})) << "a move carries the state";
    EXPECT_EQ(moved.list, std::vector<int>{1});
    EXPECT_EQ(*moved.counter, 9);
    EXPECT_TRUE(moved.flag);
}

// Reading a field into a variable takes its value; copying the holder alone, which would come back fresh, does
// not compile.
template <class Field>
concept CopiedByAuto = requires(const Field& field) {
    // A by-value `auto` parameter deduces the holder type itself, just as `auto x = field;` would,
    // so the concept is true only if that copy compiles.
    [](auto) {}(field);
};

// Covers every kind of holder used in `Configured`, because the record, class, factory and scalar
// forms could each differ in what they allow.
static_assert(!CopiedByAuto<ResetOnCopy<Configured::Runtime>>);
static_assert(!CopiedByAuto<ResetOnCopy<std::vector<int>>>);
static_assert(!CopiedByAuto<ResetOnCopy<std::shared_ptr<int>, &NewCounter>>);
static_assert(!CopiedByAuto<ResetOnCopy<bool>>);
static_assert(!CopiedByAuto<ResetOnCopy<float>>);
static_assert(std::is_copy_constructible_v<Configured>, "a holder's owner keeps its defaulted copy");

TEST(ResetOnCopyTest, AFieldReadIntoAVariableKeepsItsValue) {
    Configured owner;
    owner.list = {3};
    owner.flag = true;
    owner.timer = 0.5f;
    owner.runtime->frames = 2;

    // Naming the type asks for the value and converts the holder.
    const std::vector<int> list = owner.list;
    const bool flag = owner.flag;
    // With `auto` the dereference is required: it yields the value, where the bare field would
    // deduce the holder and fail to compile.
    const auto timer = *owner.timer;
    const auto runtime = *owner.runtime;
    EXPECT_EQ(list, std::vector<int>{3});
    EXPECT_TRUE(flag);
    EXPECT_EQ(timer, 0.5f);
    EXPECT_EQ(runtime.frames, 2);
}

}  // namespace
}  // namespace corvane::testing
