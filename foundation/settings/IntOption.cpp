/*
 * Wraps the authored number in a new record under the fixed subtitle-size key.
 */
#include "foundation/settings/IntOption.h"

#include "foundation/settings/SettingKeys.h"

namespace corvane {

std::shared_ptr<const Setting<>> IntOption::CreateSetting() const {
    return std::make_shared<Setting<int>>(SettingKeys::SubtitleSizeKey, value);
}

}  // namespace corvane
