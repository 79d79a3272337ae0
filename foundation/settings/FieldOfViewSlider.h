#pragma once

#include "foundation/settings/SettingSlider.h"

namespace corvane {

// The camera's field of view in degrees, published as Setting<int>.
class FieldOfViewSlider : public SettingSlider {
public:
    void UpdateLabel(int value) override;
};

}  // namespace corvane
