#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/localization/LanguageCodes.h"
#include "foundation/localization/SystemLanguageDetector.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// The languages the game supports and how the language to play in is detected. Detection runs once per asset
// object; every result it reports (a detector may report a second one later) raises Initialized again.
class LocalizationSettings : public platform::ScriptableObject {
public:
    // Where the one settings asset lives in the resources folders.
    static constexpr const char* kResourcesPath = "Localization";

    using platform::ScriptableObject::ScriptableObject;

    // The cached asset while it lives, else the first one in the resources folder (cached). None there raises
    // IndexOutOfRangeError.
    static platform::Ref<LocalizationSettings> Find();

    // Adds the listener (dropped once its owner is destroyed) and starts detection when it has not started.
    void RequestLanguage(const platform::Object* owner, std::function<void(std::string)> listener);
    // Raises Initialized with the code, or with the default language when the code is not supported; nothing
    // while no one listens.
    void OnDetected(const std::string& code);
    // The empty code is never supported.
    std::string SupportedOrDefault(const std::string& code) const;

    const std::string& DefaultLanguage() const { return defaultLanguage; }
    const std::vector<std::string>& SupportedLanguages() const { return supportedLanguages; }

    platform::Event<std::string> Initialized;
    std::string defaultLanguage = LanguageCodes::EnglishCode;
    std::vector<std::string> supportedLanguages{LanguageCodes::EnglishCode, LanguageCodes::FrenchCode,
                                                LanguageCodes::ItalianCode, LanguageCodes::GermanCode,
                                                LanguageCodes::SpanishCode};
    platform::Ref<SystemLanguageDetector> detector;
    bool detectionStarted = false;
};

}  // namespace corvane
