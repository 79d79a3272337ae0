#pragma once

#include <string>

namespace corvane {

// A setting record: something published to the settings hub under its key.
class ISetting {
public:
    virtual ~ISetting() = default;
    virtual const std::string& Key() const = 0;
};

}  // namespace corvane
