/*
 * Packs the authored fonts and materials into a subtitle style record, which takes copies of both
 * lists.
 */
#include "foundation/settings/SubtitleStyleOption.h"

#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SubtitleStyleSetting.h"

namespace corvane {

std::shared_ptr<const Setting<>> SubtitleStyleOption::CreateSetting() const {
    return std::make_shared<SubtitleStyleSetting>(SettingKeys::SubtitleStyleKey, fonts, materials);
}

}  // namespace corvane
