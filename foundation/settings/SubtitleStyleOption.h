#pragma once

#include <memory>
#include <vector>

#include "foundation/settings/SettingOption.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane {

// A subtitle style: the material to draw subtitles with for each font. materials[i] belongs to fonts[i].
class SubtitleStyleOption : public SettingOption {
public:
    std::vector<platform::Ref<platform::Material>> materials;
    std::vector<platform::Ref<platform::TMP_FontAsset>> fonts;

    // The record holds the lists as they are now; the asset does not change at run time.
    std::shared_ptr<const Setting<>> CreateSetting() const override;
};

}  // namespace corvane
