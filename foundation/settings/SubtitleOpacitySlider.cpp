/*
 * Extends the base label update so that the value shown is also applied as a new Setting<int>
 * record.
 */
#include "foundation/settings/SubtitleOpacitySlider.h"

#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"

namespace corvane {

void SubtitleOpacitySlider::UpdateLabel(int value) {
    SettingSlider::UpdateLabel(value);
    std::make_shared<Setting<int>>(SettingKeys::SubtitleOpacityKey, value)->Apply();
}

}  // namespace corvane
