/*
 * Keeps a vector and a disposed flag in one shared state block, so that a change made through one
 * copy of the list shows in its copies. Element access goes through Items(), which throws when the
 * list was never created or has been disposed, so the methods built on it need no check of their
 * own. The allocator is checked at construction but not stored; the vector manages the memory
 * itself.
 */
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/jobs/Allocator.h"
#include "platform/jobs/NativeArray.h"

namespace corvane::platform {

// A growable native container. Copies share the list, as the engine's struct copies do; disposing through
// any copy frees it for all. A view from AsArray stays readable after the list grows but no longer follows it.
template <class T>
class NativeList {
public:
    NativeList() = default;
    explicit NativeList(Allocator allocator) : NativeList(0, allocator) {}
    NativeList(int initialCapacity, Allocator allocator) {
        if (initialCapacity < 0) {
            throw ArgumentOutOfRangeError("initialCapacity", "Capacity must be >= 0");
        }
        if (allocator == Allocator::Invalid || allocator == Allocator::None) {
            throw ArgumentError("Allocator must be Temp, TempJob or Persistent", "allocator");
        }
        state_ = std::make_shared<State>();
        state_->items.reserve(static_cast<std::size_t>(initialCapacity));
    }

    // False both for a default-constructed list, which has no state, and for a list disposed
    // through another copy.
    bool IsCreated() const { return state_ && !state_->disposed; }
    int Length() const { return static_cast<int>(Items().size()); }
    // Growing fills new elements with zero (value-initialised) elements.
    void SetLength(int length) {
        if (length < 0) {
            throw ArgumentOutOfRangeError("length", "Length must be >= 0");
        }
        Items().resize(static_cast<std::size_t>(length));
    }
    int Capacity() const { return static_cast<int>(Items().capacity()); }
    void SetCapacity(int capacity) {
        if (capacity < Length()) {
            throw ArgumentOutOfRangeError("capacity", "Capacity must be >= Length");
        }
        // A value between the length and the present capacity is accepted but changes nothing,
        // since reserve never shrinks a vector.
        Items().reserve(static_cast<std::size_t>(capacity));
    }

    T& operator[](int index) const {
        auto& items = Items();
        // The negative test comes first, as the cast would turn -1 into a huge unsigned number.
        if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
            detail::ThrowNativeIndex("NativeList", index, static_cast<long long>(items.size()));
        }
        return items[static_cast<std::size_t>(index)];
    }

    void Add(const T& value) { Items().push_back(value); }
    void AddRange(std::span<const T> values) { Items().insert(Items().end(), values.begin(), values.end()); }
    void RemoveAtSwapBack(int index) {
        (*this)[index] = Items().back();
        // Dropping the last slot avoids shifting the rest but changes the order: removing index 1
        // from {a, b, c, d} leaves {a, d, c}.
        Items().pop_back();
    }
    void Clear() { Items().clear(); }

    void Dispose() {
        if (!IsCreated()) {
            detail::ThrowNativeDisposed("NativeList");
        }
        // The flag lives in the shared state, so other copies throw from their next access; the
        // state itself lasts until its last holder goes.
        state_->disposed = true;
        state_->items.clear();
        state_->items.shrink_to_fit();
    }

    NativeArray<T> AsArray() const {
        auto& items = Items();
        return NativeArray<T>::View(state_, items.data(), static_cast<int>(items.size()));
    }
    std::vector<T> ToArray() const { return Items(); }

    // Growth may move the elements, so a range-for loop over the list must not add to it.
    T* begin() const { return Items().data(); }
    T* end() const { return Items().data() + Items().size(); }

private:
    std::vector<T>& Items() const {
        if (!IsCreated()) {
            detail::ThrowNativeDisposed("NativeList");
        }
        return state_->items;
    }

    struct State {
        std::vector<T> items;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

}  // namespace corvane::platform
