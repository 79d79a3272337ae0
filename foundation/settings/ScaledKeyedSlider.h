#pragma once

#include <string>

#include "foundation/settings/SettingSlider.h"

namespace corvane {

// A factor edited in hundredths: the slider's 150 is shown as 1.50 (current culture) and published as the
// Setting<float> 1.5 under the authored hub key.
class ScaledKeyedSlider : public SettingSlider {
public:
    std::string hubKey;

    void UpdateLabel(int value) override;
};

}  // namespace corvane
