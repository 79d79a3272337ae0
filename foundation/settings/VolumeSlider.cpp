/*
 * Updates the label, then sends the same number as a float to the sound parameter.
 */
#include "foundation/settings/VolumeSlider.h"

namespace corvane {

void VolumeSlider::UpdateLabel(int value) {
    SettingSlider::UpdateLabel(value);
    parameter.SetGlobalValue(static_cast<float>(value));
}

}  // namespace corvane
