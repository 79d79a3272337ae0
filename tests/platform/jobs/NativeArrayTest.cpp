/*
 * Pins down who owns the memory behind NativeArray and NativeList. Copies are handles to the same
 * storage, so a write, a change of length or a Dispose made through one shows in the others.
 * Reinterpreted arrays, views of an outside owner and aliases of a revocable buffer reach memory
 * in other ways, and the tests fix when each stops being valid. Misuse throws, with different
 * errors for a bad index and for an array that is not live.
 */
#include "platform/jobs/NativeArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Errors.h"
#include "platform/jobs/NativeList.h"

namespace corvane::platform {
namespace {

// Three floats without padding, 12 bytes in all, which the sizes in the Reinterpret test depend
// on.
struct Vec3 {
    float x, y, z;
};

TEST(NativeArrayTest, NewArraysAreZeroFilledAndCopiesShareMemory) {
    NativeArray<int> array(5, Allocator::Persistent);
    NativeArray<int> copy = array;
    EXPECT_TRUE(array.IsCreated());
    EXPECT_EQ(array.Length(), 5);
    for (int value : array) {
        EXPECT_EQ(value, 0);
    }
    copy[2] = 7;
    EXPECT_EQ(array[2], 7);
    EXPECT_EQ(array.ToArray(), (std::vector<int>{0, 0, 7, 0, 0}));
    array.Dispose();
}

TEST(NativeArrayTest, NonPlainElementsAreConstructedAndReleased) {
    NativeArray<std::string> names(2, Allocator::Persistent);
    // Assigning needs a live std::string in the slot, so elements of such a type have to be
    // constructed, not just zeroed.
    names[1] = "two";
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "two");
    names.Dispose();
}

TEST(NativeArrayTest, IndexOutsideTheArrayThrows) {
    NativeArray<int> array(3, Allocator::Temp);
    EXPECT_THROW(array[-1], IndexOutOfRangeError);
    EXPECT_THROW(array[3], IndexOutOfRangeError);
    // A default array has no memory, so this is reported as an invalid operation and not as an
    // index error.
    EXPECT_THROW(NativeArray<int>()[0], InvalidOperationError);
    array.Dispose();
}

TEST(NativeArrayTest, DisposeFreesForEveryCopyAndTwiceIsAnError) {
    NativeArray<int> array(3, Allocator::Persistent);
    NativeArray<int> copy = array;
    copy.Dispose();
    EXPECT_FALSE(array.IsCreated());
    EXPECT_THROW(array[0], InvalidOperationError);
    // The memory was already freed through the copy, and a second Dispose is an error from
    // whichever handle it comes.
    EXPECT_THROW(array.Dispose(), InvalidOperationError);
    EXPECT_THROW(NativeArray<int>().Dispose(), InvalidOperationError);
}

TEST(NativeArrayTest, ReinterpretViewsTheSameBytes) {
    NativeArray<float> floats(6, Allocator::Persistent);
    auto vectors = floats.Reinterpret<Vec3>();
    // Six floats are 24 bytes, which makes two Vec3 of 12 bytes. Element 1 starts at byte 12, so
    // its x is floats[3] and its z is floats[5].
    ASSERT_EQ(vectors.Length(), 2);
    vectors[1] = Vec3{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(floats[3], 1.0f);
    EXPECT_EQ(floats[5], 3.0f);
    // Four floats are 16 bytes, not a multiple of 12, so the view is refused.
    EXPECT_THROW(floats.GetSubArray(0, 4).Reinterpret<Vec3>(), InvalidOperationError);
    floats.Dispose();
    EXPECT_FALSE(vectors.IsCreated());
}

TEST(NativeArrayTest, AViewKeepsItsOwnerAliveAndCannotBeDisposed) {
    auto owner = std::make_shared<std::vector<int>>(4, 9);
    auto view = NativeArray<int>::View(owner, owner->data(), 4);
    std::weak_ptr<std::vector<int>> watch = owner;
    // Drops the test's own reference; from here the view alone keeps the vector alive.
    owner.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(view[3], 9);
    // The memory belongs to the vector, so the view may not free it.
    EXPECT_THROW(view.Dispose(), InvalidOperationError);
}

TEST(NativeArrayTest, AnEmptyViewIsLiveUntilItsOwnerRevokesIt) {
    // Empty memory may have no address at all; it is still a created (if empty) array.
    auto buffer = std::make_shared<detail::NativeBuffer>();
    // Attaching a null address still makes the buffer live, so IsCreated cannot be a plain null
    // check on the address.
    buffer->Attach(nullptr);
    auto view = NativeArray<int>::Alias(buffer, 0);
    EXPECT_TRUE(view.IsCreated());
    EXPECT_EQ(view.GetSubArray(0, 0).Length(), 0);
    buffer->Revoke();
    EXPECT_FALSE(view.IsCreated());
}

TEST(NativeArrayTest, RejectsBadAllocations) {
    EXPECT_THROW(NativeArray<int>(-1, Allocator::Temp), ArgumentOutOfRangeError);
    EXPECT_THROW(NativeArray<int>(1, Allocator::None), ArgumentError);
    NativeArray<int> array(std::vector<int>{1, 2, 3}, Allocator::Temp);
    // The source must match the array's length, here 1 against 3.
    EXPECT_THROW(array.CopyFrom(std::vector<int>{1}), ArgumentError);
    // Start 2 plus length 2 reaches 4, past the length of 3.
    EXPECT_THROW(array.GetSubArray(2, 2), ArgumentOutOfRangeError);
    array.Dispose();
}

TEST(NativeListTest, GrowsSharesBetweenCopiesAndDisposes) {
    NativeList<int> list(2, Allocator::Persistent);
    NativeList<int> copy = list;
    list.Add(1);
    list.Add(2);
    // The third element exceeds the initial capacity of 2 and forces growth. The copy must follow
    // it, so handles cannot each keep their own length or data pointer.
    list.Add(3);
    EXPECT_EQ(copy.Length(), 3);
    EXPECT_GE(copy.Capacity(), 3);
    EXPECT_EQ(list.AsArray().ToArray(), (std::vector<int>{1, 2, 3}));
    list.SetLength(0);
    EXPECT_EQ(copy.Length(), 0);
    // The list is still created at length 0, so this is an index error; after Dispose, Add reports
    // an invalid operation.
    EXPECT_THROW(list[0], IndexOutOfRangeError);
    copy.Dispose();
    EXPECT_FALSE(list.IsCreated());
    EXPECT_THROW(list.Add(4), InvalidOperationError);
}

}  // namespace
}  // namespace corvane::platform
