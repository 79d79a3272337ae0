/*
 * Fetches both tables by the same code and hands each to the shared registry.
 */
#include "foundation/localization/TableLocalizationProvider.h"

#include "foundation/localization/LocalizationRegistry.h"

namespace corvane {

using namespace corvane::platform;

void TableLocalizationProvider::LoadLanguage(const std::string& code, std::function<void()> done) {
    LocalizationRegistry::LoadTable(textTables.Get(code));
    LocalizationRegistry::LoadAssetTable<Object>(assetTables.Get(code));
    // Calling an empty std::function would throw.
    if (done) {
        done();
    }
}

}  // namespace corvane
