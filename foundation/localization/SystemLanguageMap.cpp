/*
 * Searches the entries from the front, so when two entries share a language the earlier one wins.
 */
#include "foundation/localization/SystemLanguageMap.h"

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

std::string SystemLanguageMap::Lookup(SystemLanguage language) const {
    for (const Entry& entry : entries) {
        if (entry.language == language) {
            return entry.code;
        }
    }
    return {};
}

std::pair<SystemLanguage, std::string> SystemLanguageMap::GetEntry(int index) const {
    // Checked while still signed, because the cast below would turn -1 into a huge position.
    if (index < 0 || index >= Count()) {
        throw IndexOutOfRangeError("Index was outside the bounds of the array.");
    }
    const Entry& entry = entries[static_cast<std::size_t>(index)];
    return {entry.language, entry.code};
}

}  // namespace corvane
