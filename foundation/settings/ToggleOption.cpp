/*
 * Builds a Setting<bool> from the authored value. CreateSetting asks the virtual Key() for the
 * key, so the toggles here differ only in the key they return.
 */
#include "foundation/settings/ToggleOption.h"

#include "foundation/settings/SettingKeys.h"

namespace corvane {

std::shared_ptr<const Setting<>> ToggleOption::CreateSetting() const {
    return std::make_shared<Setting<bool>>(Key(), value);
}

std::string AimAssistOption::Key() const {
    return SettingKeys::AimAssistKey;
}
std::string SubtitleBackgroundOption::Key() const {
    return SettingKeys::SubtitleBackgroundKey;
}
std::string SubtitlesShownOption::Key() const {
    return SettingKeys::SubtitlesShownKey;
}
std::string UpperCaseOption::Key() const {
    return SettingKeys::UpperCaseKey;
}

}  // namespace corvane
