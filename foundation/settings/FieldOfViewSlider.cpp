/*
 * Extends the base slider's labelling so that every value it shows is also applied as a new
 * whole-number record.
 */
#include "foundation/settings/FieldOfViewSlider.h"

#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"

namespace corvane {

void FieldOfViewSlider::UpdateLabel(int value) {
    SettingSlider::UpdateLabel(value);
    std::make_shared<Setting<int>>(SettingKeys::FieldOfViewKey, value)->Apply();
}

}  // namespace corvane
