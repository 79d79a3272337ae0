/*
 * Applying the record writes its count straight to the quality settings.
 */
#include "foundation/settings/VSyncOption.h"

#include "platform/system/QualitySettings.h"

namespace corvane {

void VSyncOption::Apply() const {
    platform::QualitySettings::SetVSyncCount(count_);
}

}  // namespace corvane
