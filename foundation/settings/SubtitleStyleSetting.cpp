/*
 * Pairs fonts and materials by position and looks a material up by font. MaterialFor and
 * HasMaterialFor both go through IndexOf, whose result equals the number of materials when there
 * is no pair, so the two agree on what is missing.
 */
#include "foundation/settings/SubtitleStyleSetting.h"

#include <algorithm>
#include <utility>

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

SubtitleStyleSetting::SubtitleStyleSetting(std::string key, std::vector<Ref<TMP_FontAsset>> fonts,
                                           std::vector<Ref<Material>> materials)
    : Setting<>(std::move(key)), fonts_(std::move(fonts)), materials_(std::move(materials)) {}

std::size_t SubtitleStyleSetting::IndexOf(const Ref<TMP_FontAsset>& font) const {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    const auto index = static_cast<std::size_t>(found - fonts_.begin());
    // With three fonts and two materials, the third font is found at 2, which is not below 2, so 2
    // is returned as the no-material mark.
    return index < materials_.size() ? index : materials_.size();
}

Ref<Material> SubtitleStyleSetting::MaterialFor(const Ref<TMP_FontAsset>& font) const {
    const std::size_t index = IndexOf(font);
    if (index == materials_.size()) {
        throw ArgumentOutOfRangeError("index", "Subtitle style '" + Key() + "' has no material for font '" +
                                                   (font ? font->name() : std::string("null")) + "'.");
    }
    return materials_[index];
}

bool SubtitleStyleSetting::HasMaterialFor(const Ref<TMP_FontAsset>& font) const {
    return IndexOf(font) != materials_.size();
}

}  // namespace corvane
