#pragma once

#include <string>
#include <utility>
#include <vector>

#include "foundation/localization/LanguageCodes.h"
#include "platform/core/ScriptableObject.h"
#include "platform/system/Application.h"

namespace corvane {

// Which language code stands for which operating-system language.
class SystemLanguageMap : public platform::ScriptableObject {
public:
    struct Entry {
        platform::SystemLanguage language = platform::SystemLanguage::English;
        std::string code;
    };

    using platform::ScriptableObject::ScriptableObject;

    // The code of the first entry for the language; empty when none matches.
    std::string Lookup(platform::SystemLanguage language) const;
    int Count() const { return static_cast<int>(entries.size()); }
    // Raises IndexOutOfRangeError outside the entries.
    std::pair<platform::SystemLanguage, std::string> GetEntry(int index) const;

    std::vector<Entry> entries{
        {platform::SystemLanguage::English, LanguageCodes::EnglishCode},
        {platform::SystemLanguage::French, LanguageCodes::FrenchCode},
        {platform::SystemLanguage::Italian, LanguageCodes::ItalianCode},
        {platform::SystemLanguage::German, LanguageCodes::GermanCode},
        {platform::SystemLanguage::Spanish, LanguageCodes::SpanishCode},
    };
};

}  // namespace corvane
