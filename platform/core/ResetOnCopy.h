#pragma once

#include <type_traits>
#include <utility>

namespace corvane::platform {

namespace detail {

// The value a holder starts from: T(), or Fresh() where one is given.
template <class T, auto Fresh>
T FreshValue() {
    if constexpr (std::is_null_pointer_v<decltype(Fresh)>) {
        return T();
    } else {
        return Fresh();
    }
}

}  // namespace detail

// Run-time state that a copy does not take: a component's `Runtime` record, or one run-time field that the
// game's design keeps public. A copy (as Instantiate makes of a configured prefab) starts fresh, from T() or from
// Fresh() where a fresh value is not the default one (a list of its own), so the component keeps its copy
// constructor defaulted and a configuration field added later cannot be left behind. A move carries the state.
//
// The holder is the T it holds: T's members, operators and conversions reach the value, and so do `*` and `->`
// (`runtime_->frames`; T's own where it has them, as a reference does). Copying the holder on its own would give
// a fresh value where the code means the current one, so only an explicit copy compiles (a defaulted copy
// constructor makes one for each member): `auto seen = owner->field;` is refused; read the value as a T
// (`T seen = owner->field;`, `auto seen = *owner->field;`) or by reference. Assigning a holder resets it, as
// assigning a copied component does.
template <class T, auto Fresh = nullptr, bool = std::is_class_v<T>>
class ResetOnCopy : public T {
public:
    ResetOnCopy() : T(detail::FreshValue<T, Fresh>()) {}
    explicit ResetOnCopy(T value) : T(std::move(value)) {}
    explicit ResetOnCopy(const ResetOnCopy& /*other*/) : T(detail::FreshValue<T, Fresh>()) {}
    ResetOnCopy(ResetOnCopy&&) noexcept = default;
    ResetOnCopy& operator=(const ResetOnCopy& other) {
        if (this != &other) {
            static_cast<T&>(*this) = detail::FreshValue<T, Fresh>();
        }
        return *this;
    }
    ResetOnCopy& operator=(ResetOnCopy&&) noexcept = default;
    ~ResetOnCopy() = default;
    using T::operator=;

    decltype(auto) operator*() {
        if constexpr (requires(T & value) { *value; }) {
            return *static_cast<T&>(*this);
        } else {
            return static_cast<T&>(*this);
        }
    }
    decltype(auto) operator*() const {
        if constexpr (requires(const T& value) { *value; }) {
            return *static_cast<const T&>(*this);
        } else {
            return static_cast<const T&>(*this);
        }
    }
    decltype(auto) operator->() {
        if constexpr (requires(T & value) { value.operator->(); }) {
            return static_cast<T&>(*this).operator->();
        } else {
            return static_cast<T*>(this);
        }
    }
    decltype(auto) operator->() const {
        if constexpr (requires(const T& value) { value.operator->(); }) {
            return static_cast<const T&>(*this).operator->();
        } else {
            return static_cast<const T*>(this);
        }
    }
};

// The same for a scalar: it converts to and from the value it holds.
template <class T, auto Fresh>
class ResetOnCopy<T, Fresh, false> {
public:
    ResetOnCopy() : value_(detail::FreshValue<T, Fresh>()) {}
    explicit ResetOnCopy(T value) : value_(value) {}
    explicit ResetOnCopy(const ResetOnCopy& /*other*/) : value_(detail::FreshValue<T, Fresh>()) {}
    ResetOnCopy(ResetOnCopy&&) noexcept = default;
    ResetOnCopy& operator=(const ResetOnCopy& other) {
        if (this != &other) {
            value_ = detail::FreshValue<T, Fresh>();
        }
        return *this;
    }
    ResetOnCopy& operator=(ResetOnCopy&&) noexcept = default;
    ~ResetOnCopy() = default;
    ResetOnCopy& operator=(T value) {
        value_ = value;
        return *this;
    }
    ResetOnCopy& operator+=(T value) {
        value_ += value;
        return *this;
    }
    ResetOnCopy& operator-=(T value) {
        value_ -= value;
        return *this;
    }

    operator T&() { return value_; }              // NOLINT(google-explicit-constructor)
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    T& operator*() { return value_; }
    const T& operator*() const { return value_; }

private:
    T value_;
};

}  // namespace corvane::platform
