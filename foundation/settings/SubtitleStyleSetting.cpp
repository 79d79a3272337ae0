#include "foundation/settings/SubtitleStyleSetting.h"

#include <algorithm>
#include <utility>

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

SubtitleStyleSetting::SubtitleStyleSetting(std::string key, std::vector<Ref<TMP_FontAsset>> fonts,
                                           std::vector<Ref<Material>> materials)
    : Setting<>(std::move(key)), fonts_(std::move(fonts)), materials_(std::move(materials)) {}

Ref<Material> SubtitleStyleSetting::MaterialFor(const Ref<TMP_FontAsset>& font) const {
    const auto found = std::find(fonts_.begin(), fonts_.end(), font);
    const auto index = static_cast<std::size_t>(found - fonts_.begin());
    if (found == fonts_.end() || index >= materials_.size()) {
        throw ArgumentOutOfRangeError("index", "Subtitle style '" + Key() + "' has no material for font '" +
                                                   (font ? font->name() : std::string("null")) + "'.");
    }
    return materials_[index];
}

}  // namespace corvane
