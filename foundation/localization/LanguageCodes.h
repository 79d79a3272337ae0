#pragma once

namespace corvane {

// The languages the game ships, each named by the same code everywhere: settings, detection, table keys.
struct LanguageCodes {
    static constexpr const char* EnglishCode = "en";
    static constexpr const char* FrenchCode = "fr";
    static constexpr const char* ItalianCode = "it";
    static constexpr const char* GermanCode = "de";
    static constexpr const char* SpanishCode = "es";
};

}  // namespace corvane
