/*
 * Wraps the authored font reference in a new record, ready to be applied or checked for support.
 */
#include "foundation/settings/FontOption.h"

#include "foundation/settings/SettingKeys.h"

namespace corvane {

std::shared_ptr<const Setting<>> FontOption::CreateSetting() const {
    return std::make_shared<Setting<platform::Ref<platform::TMP_FontAsset>>>(SettingKeys::FontKey, font);
}

}  // namespace corvane
