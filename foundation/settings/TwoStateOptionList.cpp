/*
 * Offers vertical sync as a two-entry list. The index picks the localised name and also serves as
 * the vertical-sync count of the record, so the entries must stay in the order off, on.
 */
#include "foundation/settings/TwoStateOptionList.h"

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/VSyncOption.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

std::string TwoStateOptionList::GetName(int index) {
    switch (index) {
        case 0:
            return LocalizationRegistry::Localize(offNameKey);
        case 1:
            return LocalizationRegistry::Localize(onNameKey);
        default:
            throw ArgumentOutOfRangeError("index",
                                          "A two-state list has options 0 and 1, not " + std::to_string(index) + ".");
    }
}

std::shared_ptr<const Setting<>> TwoStateOptionList::GetOption(int index) {
    // Index 0 becomes a count of 0 and index 1 a count of 1.
    return std::make_shared<VSyncOption>(SettingKeys::VSyncKey, index);
}

}  // namespace corvane
