#pragma once

#include <string>

#include "foundation/settings/Setting.h"

namespace corvane {

// A vertical-sync count: applying it sets the quality settings and publishes nothing.
class VSyncOption : public Setting<> {
public:
    VSyncOption(std::string key, int count) : Setting<>(std::move(key)), count_(count) {}

    int count() const { return count_; }

    void Apply() const override;

private:
    int count_;
};

}  // namespace corvane
