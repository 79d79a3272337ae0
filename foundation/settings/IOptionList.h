#pragma once

#include <memory>
#include <string>

#include "foundation/settings/Setting.h"

namespace corvane {

// The choices a setting stepper cycles through. Indices outside [0, Count) raise an argument-out-of-range
// error.
class IOptionList {
public:
    virtual ~IOptionList() = default;

    virtual int Count() = 0;
    // -1 when the list has no default among its options.
    virtual int DefaultIndex() = 0;
    // The option's display text, already localised where the list holds localisation keys.
    virtual std::string GetName(int index) = 0;
    // The record that applying the option applies.
    virtual std::shared_ptr<const Setting<>> GetOption(int index) = 0;
};

}  // namespace corvane
