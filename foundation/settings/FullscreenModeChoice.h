#pragma once

#include <memory>

#include "foundation/settings/SettingOption.h"
#include "platform/system/Screen.h"

namespace corvane {

// A screen-mode choice; its record drives the screen and is dropped by option lists where unsupported.
class FullscreenModeChoice : public SettingOption {
public:
    platform::FullScreenMode mode = platform::FullScreenMode::ExclusiveFullScreen;

    std::shared_ptr<const Setting<>> CreateSetting() const override;
};

}  // namespace corvane
