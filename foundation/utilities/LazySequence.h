#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// A sequence computed while it is enumerated. Nothing runs until the first step of an enumeration (begin),
// and every enumeration starts afresh with state of its own, so enumerations may nest or overlap.
template <class T>
class LazySequence {
public:
    // Yields the next element, or nothing at the end.
    using Next = std::function<std::optional<T>()>;
    // The first step of an enumeration: checks its arguments and sets up its state.
    using Start = std::function<Next()>;

    explicit LazySequence(Start start) : start_(std::move(start)) {}

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(Next next) : next_(std::move(next)) { current_ = next_(); }

        const T& operator*() const { return *current_; }
        const T* operator->() const { return &*current_; }
        Iterator& operator++() {
            current_ = next_();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return !it.current_; }

    private:
        Next next_;
        std::optional<T> current_;
    };

    Iterator begin() const { return Iterator(start_()); }
    std::default_sentinel_t end() const { return {}; }

    std::vector<T> ToList() const {
        std::vector<T> list;
        for (auto it = begin(); it != end(); ++it) {
            list.push_back(*it);
        }
        return list;
    }

private:
    Start start_;
};

}  // namespace corvane
