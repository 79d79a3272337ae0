/*
 * Serves authored options by index after removing the unsupported ones. Each public call filters
 * first, so counts, indices and the default's position all refer to the shortened list.
 */
#include "foundation/settings/OptionList.h"

#include <algorithm>

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

int OptionList::Count() {
    EnsureFiltered();
    return static_cast<int>(options.size());
}

int OptionList::DefaultIndex() {
    EnsureFiltered();
    if (!defaultOption) {
        throw NullReferenceError("OptionList on '" + name() + "' has no default option");
    }
    const auto found = std::find(options.begin(), options.end(), defaultOption);
    return found == options.end() ? -1 : static_cast<int>(found - options.begin());
}

std::string OptionList::GetName(int index) {
    EnsureFiltered();
    return LocalizationRegistry::Localize(At(index)->Name);
}

std::shared_ptr<const Setting<>> OptionList::GetOption(int index) {
    EnsureFiltered();
    return At(index)->CreateSetting();
}

void OptionList::EnsureFiltered() {
    if (filtered_) {
        return;
    }
    // Runs backwards so that an erase shifts only entries already checked: with three options and
    // the middle one unsupported, i goes 2, 1 (erased), 0. The test comes before the decrement, so
    // the unsigned index never wraps inside the body and an empty list is skipped.
    for (auto i = options.size(); i-- > 0;) {
        const auto record = options[i]->CreateSetting();
        if (!record) {
            throw NullReferenceError("Option '" + options[i]->name() + "' made no setting record");
        }
        if (!record->IsSupported()) {
            options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Set last, so an error raised part-way leaves the list unfiltered and the next call tries
    // again.
    filtered_ = true;
}

const Ref<SettingOption>& OptionList::At(int index) {
    if (index < 0 || index >= static_cast<int>(options.size())) {
        throw ArgumentOutOfRangeError("index", "Option index " + std::to_string(index) + " is outside the " +
                                                   std::to_string(options.size()) + " options of '" + name() + "'.");
    }
    return options[static_cast<std::size_t>(index)];
}

}  // namespace corvane
