#pragma once

#include "foundation/settings/SettingSlider.h"

namespace corvane {

// The subtitle background's opacity in percent, published as Setting<int>.
class SubtitleOpacitySlider : public SettingSlider {
public:
    void UpdateLabel(int value) override;
};

}  // namespace corvane
