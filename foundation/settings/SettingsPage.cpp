/*
 * Finds the active controls under the root and has each restore its own default.
 */
#include "foundation/settings/SettingsPage.h"

#include "foundation/settings/ISettingControl.h"

namespace corvane {

void SettingsPage::ResetToDefaults() {
    for (const auto& control : root->GetComponentsInChildren<ISettingControl>(false)) {
        control->ResetToDefault();
    }
}

}  // namespace corvane
