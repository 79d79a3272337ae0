#pragma once

#include <string>

namespace corvane::platform {

// How a culture writes numbers.
struct NumberFormatInfo {
    std::string NumberDecimalSeparator = ".";
    std::string NumberGroupSeparator = ",";
    std::string NegativeSign = "-";
    std::string NaNSymbol = "NaN";
    std::string PositiveInfinitySymbol = "Infinity";
    std::string NegativeInfinitySymbol = "-Infinity";
    int NumberGroupSize = 3;
};

// A culture for number formatting. The current culture starts as the invariant culture in every new Engine;
// tests and the host may set another.
class CultureInfo {
public:
    // The invariant culture.
    CultureInfo() = default;
    CultureInfo(std::string name, NumberFormatInfo numberFormat)
        : name_(std::move(name)), numberFormat_(std::move(numberFormat)) {}

    const std::string& Name() const { return name_; }
    const NumberFormatInfo& NumberFormat() const { return numberFormat_; }

    static const CultureInfo& InvariantCulture();
    // The cultures of the game's languages: "" (invariant), "en-US", "en-GB", "fr-FR", "de-DE", "it-IT",
    // "es-ES". Any other name raises an ArgumentError.
    static CultureInfo GetCultureInfo(const std::string& name);

    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(CultureInfo culture);

private:
    std::string name_;
    NumberFormatInfo numberFormat_;
};

}  // namespace corvane::platform
