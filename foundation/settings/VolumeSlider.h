#pragma once

#include "foundation/settings/SettingSlider.h"
#include "platform/sound/SoundRtpc.h"

namespace corvane {

// A volume: the value also goes to a global sound-engine parameter.
class VolumeSlider : public SettingSlider {
public:
    // Unset is a content error (null-reference error when the value is first shown).
    platform::SoundRtpc parameter;

    void UpdateLabel(int value) override;
};

}  // namespace corvane
