#pragma once

#include <functional>
#include <string>

#include "foundation/localization/LanguageManager.h"
#include "foundation/localization/LocalizationTable.h"
#include "foundation/localization/LocalizedAssetTable.h"
#include "foundation/tables/LookupTable.h"
#include "platform/core/Ref.h"

namespace corvane {

class LanguageTextTables : public LookupTable<std::string, platform::Ref<LocalizationTable>> {
public:
    using LookupTable::LookupTable;
};

class LanguageAssetTables : public LookupTable<std::string, platform::Ref<LocalizedAssetTable>> {
public:
    using LookupTable::LookupTable;
};

// The language manager of the game: holds the text and asset table of every language by language code.
class TableLocalizationProvider : public LanguageManager {
public:
    // Loads the code's text table, then its asset table (table modes do not matter here), then calls done.
    // A code without a table raises KeyNotFoundError; what loaded before stays loaded and done is not called.
    void LoadLanguage(const std::string& code, std::function<void()> done) override;

    LanguageTextTables textTables;
    LanguageAssetTables assetTables;
};

}  // namespace corvane
