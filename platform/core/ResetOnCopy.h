#pragma once

#include <utility>

namespace corvane::platform {

// Holds a component's run-time state. A copy (as Instantiate makes of a configured prefab) starts from a fresh
// default, so a component that keeps its run-time state in one of these copies exactly its configuration with
// the defaulted copy constructor, and a configuration field added later cannot be left behind.
template <class T>
class ResetOnCopy {
public:
    ResetOnCopy() = default;
    ResetOnCopy(const ResetOnCopy& /*other*/) : value_() {}
    ResetOnCopy& operator=(const ResetOnCopy& other) {
        if (this != &other) {
            value_ = T();
        }
        return *this;
    }
    ResetOnCopy(ResetOnCopy&&) noexcept = default;
    ResetOnCopy& operator=(ResetOnCopy&&) noexcept = default;
    ~ResetOnCopy() = default;

    T& operator*() { return value_; }
    const T& operator*() const { return value_; }
    T* operator->() { return &value_; }
    const T* operator->() const { return &value_; }

private:
    T value_{};
};

}  // namespace corvane::platform
