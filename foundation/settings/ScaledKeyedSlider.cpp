/*
 * Shows and publishes a whole slider value as hundredths. The base UpdateLabel is not called,
 * since it would label the unscaled number: 75 must appear as 0.75.
 */
#include "foundation/settings/ScaledKeyedSlider.h"

#include <memory>

#include "foundation/settings/Setting.h"
#include "platform/system/CultureInfo.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

void ScaledKeyedSlider::UpdateLabel(int value) {
    const float scaled = static_cast<float>(value) / 100.0f;
    SetLabel(FormatValue(FormatArg(scaled), "F2", CultureInfo::CurrentCulture()));
    std::make_shared<Setting<float>>(hubKey, scaled)->Apply();
}

}  // namespace corvane
