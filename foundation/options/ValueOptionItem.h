#pragma once

#include <utility>

#include "foundation/options/OptionItem.h"

namespace corvane {

// An item that holds a value; setting it raises nothing.
template <class T>
class ValueOptionItem : public OptionItem {
public:
    const T& Value() const { return value_; }
    void SetValue(T value) { value_ = std::move(value); }

private:
    T value_{};
};

}  // namespace corvane
