#pragma once

#include <string>

#include "foundation/localization/SystemLanguageDetector.h"

namespace corvane {

// Prefers the language the store client plays the game in. When the store is not up yet, the system language
// is reported at once and the store's language follows as a second result once the store comes up.
class SteamLanguageSelector : public SystemLanguageDetector {
public:
    using SystemLanguageDetector::SystemLanguageDetector;

    void DetectLanguage(const Callback& callback) override;

    // The code of the store's game language; empty for a language without one. Needs the store API up.
    static std::string StoreLanguageCode();
};

}  // namespace corvane
