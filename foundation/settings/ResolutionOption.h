#pragma once

#include <string>

#include "foundation/settings/Setting.h"
#include "platform/system/Screen.h"

namespace corvane {

// A display resolution: applying it resizes the screen in its current mode and publishes nothing.
class ResolutionOption : public Setting<> {
public:
    ResolutionOption(std::string key, platform::Resolution resolution)
        : Setting<>(std::move(key)), resolution_(resolution) {}

    const platform::Resolution& resolution() const { return resolution_; }
    // "width x height" under the current culture; a display text, not a localisation key.
    std::string Name() const;

    // The stored refresh rate is not asked for: the display keeps its own.
    void Apply() const override;

private:
    platform::Resolution resolution_;
};

}  // namespace corvane
