#pragma once

#include <memory>

#include "foundation/settings/SettingOption.h"

namespace corvane {

// A subtitle size choice, published as Setting<int> under the subtitle-size key.
class IntOption : public SettingOption {
public:
    int value = 0;

    std::shared_ptr<const Setting<>> CreateSetting() const override;
};

}  // namespace corvane
