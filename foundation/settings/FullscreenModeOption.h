#pragma once

#include <string>

#include "foundation/settings/Setting.h"
#include "platform/system/Screen.h"

namespace corvane {

// A screen mode: applying it sets the engine's screen mode and publishes nothing.
class FullscreenModeOption : public Setting<> {
public:
    FullscreenModeOption(std::string key, platform::FullScreenMode mode) : Setting<>(std::move(key)), mode_(mode) {}

    platform::FullScreenMode mode() const { return mode_; }

    void Apply() const override;
    // Exclusive full screen only in the Windows player, a maximized window only in the macOS player.
    bool IsSupported() const override;

private:
    platform::FullScreenMode mode_;
};

}  // namespace corvane
