/*
 * Turns the authored mode into a record whose Apply sets the screen directly instead of publishing
 * to the hub.
 */
#include "foundation/settings/FullscreenModeChoice.h"

#include "foundation/settings/FullscreenModeOption.h"
#include "foundation/settings/SettingKeys.h"

namespace corvane {

std::shared_ptr<const Setting<>> FullscreenModeChoice::CreateSetting() const {
    return std::make_shared<FullscreenModeOption>(SettingKeys::FullscreenModeKey, mode);
}

}  // namespace corvane
