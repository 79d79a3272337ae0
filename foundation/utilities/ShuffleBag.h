#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/utilities/IRandomSource.h"
#include "foundation/utilities/RandomSource.h"
#include "platform/core/Errors.h"

namespace corvane {

// Hands out its items in random order, each once per pass (an incremental Fisher-Yates shuffle over the list
// in place). The first draw of a pass never takes the last slot, which holds the item drawn last, so no item
// comes twice in a row across a pass boundary.
template <class T>
class ShuffleBag {
public:
    static constexpr const char* kEmptyMessage = "The shuffle bag has no items to draw.";

    // Draws the bag's item count from the current cursor on; started mid-pass it runs into the next pass.
    class Enumerator {
    public:
        explicit Enumerator(ShuffleBag* bag) : bag_(bag) {}

        bool MoveNext() {
            if (bag_ == nullptr) {
                throw platform::NullReferenceError("Object reference not set to an instance of an object.");
            }
            if (drawn_ < bag_->Count()) {
                current_ = bag_->Next(false);
                ++drawn_;
                return true;
            }
            current_ = T{};
            drawn_ = bag_->Count();
            return false;
        }
        const T& Current() const { return current_; }
        void Dispose() {
            bag_ = nullptr;
            drawn_ = 0;
            current_ = T{};
        }
        [[noreturn]] void Reset() {
            throw platform::NotImplementedError("The method or operation is not implemented.");
        }

    private:
        T current_{};
        ShuffleBag* bag_;
        int drawn_ = 0;
    };

    // Range-for over an Enumerator.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Enumerator enumerator) : enumerator_(std::move(enumerator)) {
            more_ = enumerator_.MoveNext();
        }
        const T& operator*() const { return enumerator_.Current(); }
        Iterator& operator++() {
            more_ = enumerator_.MoveNext();
            return *this;
        }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it.more_; }

    private:
        Enumerator enumerator_;
        bool more_ = false;
    };

    explicit ShuffleBag(int capacity) {
        if (capacity < 0) {
            throw platform::ArgumentOutOfRangeError("capacity", "Non-negative number required.");
        }
        items_.reserve(static_cast<std::size_t>(capacity));
    }
    virtual ~ShuffleBag() = default;

    // The random source every bag of this item type starts with.
    static const std::shared_ptr<IRandomSource>& DefaultRandom() {
        static const std::shared_ptr<IRandomSource> shared = std::make_shared<RandomSource>();
        return shared;
    }

    const std::shared_ptr<IRandomSource>& Random() const { return random_; }
    void SetRandom(std::shared_ptr<IRandomSource> random) {
        if (!random) {
            throw platform::ArgumentNullError("value");
        }
        random_ = std::move(random);
    }

    // Joins the undrawn part of the current pass.
    void Add(T item) { items_.push_back(std::move(item)); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool HasNext() const { return cursor_ < Count(); }

    // With noWrap the cursor stops at the end: the bag is exhausted and a further draw is out of range.
    T Next(bool noWrap) {
        const int n = Count();
        if (n == 0) {
            throw platform::InvalidOperationError(kEmptyMessage);
        }
        const int r = random_->Range(cursor_, cursor_ == 0 ? n - 1 : n);
        if (r < 0 || r >= n || cursor_ >= n) {
            throw platform::ArgumentOutOfRangeError("index",
                                                    "Index was out of range. Must be non-negative and less "
                                                    "than the size of the collection.");
        }
        std::swap(items_[static_cast<std::size_t>(r)], items_[static_cast<std::size_t>(cursor_)]);
        T result = items_[static_cast<std::size_t>(cursor_)];
        ++cursor_;
        if (!noWrap) {
            cursor_ %= n;
        }
        return result;
    }

    Enumerator GetEnumerator() { return Enumerator(this); }
    Iterator begin() { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<T> items_;
    int cursor_ = 0;
    std::shared_ptr<IRandomSource> random_ = DefaultRandom();
};

}  // namespace corvane
