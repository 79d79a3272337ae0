#pragma once

#include <string>
#include <vector>

#include "foundation/settings/Setting.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane {

// The subtitle text's material for each font the player may choose: materials[i] belongs to fonts[i].
class SubtitleStyleSetting : public Setting<> {
public:
    SubtitleStyleSetting(std::string key, std::vector<platform::Ref<platform::TMP_FontAsset>> fonts,
                         std::vector<platform::Ref<platform::Material>> materials);

    const std::vector<platform::Ref<platform::TMP_FontAsset>>& fonts() const { return fonts_; }
    const std::vector<platform::Ref<platform::Material>>& materials() const { return materials_; }

    // The material paired with the first entry equal to the font. A font that is not listed, or one without
    // a paired material, raises an argument-out-of-range error.
    platform::Ref<platform::Material> MaterialFor(const platform::Ref<platform::TMP_FontAsset>& font) const;
    // True when MaterialFor has a material for the font.
    bool HasMaterialFor(const platform::Ref<platform::TMP_FontAsset>& font) const;

private:
    // The position of the font's paired material; the list's size when there is none.
    std::size_t IndexOf(const platform::Ref<platform::TMP_FontAsset>& font) const;

    std::vector<platform::Ref<platform::TMP_FontAsset>> fonts_;
    std::vector<platform::Ref<platform::Material>> materials_;
};

}  // namespace corvane
