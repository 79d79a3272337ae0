#pragma once

#include <memory>

#include "foundation/settings/SettingOption.h"
#include "platform/core/Ref.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane {

// A font choice, published as Setting<Ref<TMP_FontAsset>> under the font key.
class FontOption : public SettingOption {
public:
    platform::Ref<platform::TMP_FontAsset> font;

    std::shared_ptr<const Setting<>> CreateSetting() const override;
};

}  // namespace corvane
