#pragma once

#include <type_traits>
#include <utility>

namespace corvane {

template <class T>
T MakeFresh() {
    return T();
}

// A public run-time field, read and written as the T it holds, that a copy starts fresh (from Fresh()). For
// the fields the game's design keeps public on a component; the rest of its run-time state lives in one
// platform::ResetOnCopy<Runtime>. Either way the component's copy constructor stays defaulted. A copy of the
// field itself is fresh as well: `auto value = owner->field` is empty; take the value as a T or by reference.
template <class T, T (*Fresh)() = &MakeFresh<T>, bool = std::is_class_v<T>>
class FreshOnCopy : public T {
public:
    FreshOnCopy() : T(Fresh()) {}
    FreshOnCopy(T value) : T(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    FreshOnCopy(const FreshOnCopy& /*other*/) : T(Fresh()) {}
    FreshOnCopy(FreshOnCopy&&) noexcept = default;
    FreshOnCopy& operator=(const FreshOnCopy& other) {
        if (this != &other) {
            static_cast<T&>(*this) = Fresh();
        }
        return *this;
    }
    FreshOnCopy& operator=(FreshOnCopy&&) noexcept = default;
    ~FreshOnCopy() = default;
    using T::operator=;
};

// The same for a scalar: it converts to and from the value it holds.
template <class T, T (*Fresh)()>
class FreshOnCopy<T, Fresh, false> {
public:
    FreshOnCopy() : value_(Fresh()) {}
    FreshOnCopy(T value) : value_(value) {}  // NOLINT(google-explicit-constructor)
    FreshOnCopy(const FreshOnCopy& /*other*/) : value_(Fresh()) {}
    FreshOnCopy& operator=(const FreshOnCopy& other) {
        if (this != &other) {
            value_ = Fresh();
        }
        return *this;
    }
    FreshOnCopy(FreshOnCopy&&) noexcept = default;
    FreshOnCopy& operator=(FreshOnCopy&&) noexcept = default;
    ~FreshOnCopy() = default;
    FreshOnCopy& operator=(T value) {
        value_ = value;
        return *this;
    }
    FreshOnCopy& operator+=(T value) {
        value_ += value;
        return *this;
    }
    FreshOnCopy& operator-=(T value) {
        value_ -= value;
        return *this;
    }

    operator T&() { return value_; }              // NOLINT(google-explicit-constructor)
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)

private:
    T value_;
};

}  // namespace corvane
