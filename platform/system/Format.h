#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/system/CultureInfo.h"

namespace corvane::platform {

// One argument of a composite format: a number, a bool, a text, or nothing (formats as the empty text).
// Objects with a `ToString()` take part through their text.
class FormatArg {
public:
    enum class Kind { Null, Bool, Signed, Unsigned, Single, Double, Text };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}                                           // NOLINT(google-explicit-constructor)
    FormatArg(bool value) : kind_(Kind::Bool), integer_(value ? 1 : 0) {}  // NOLINT
    FormatArg(char value) : kind_(Kind::Text), text_(1, value) {}          // NOLINT
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value)  // NOLINT(google-explicit-constructor)
        : kind_(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned),
          integer_(static_cast<std::uint64_t>(value)),
          bits_(static_cast<int>(sizeof(T) * 8)) {}
    FormatArg(float value) : kind_(Kind::Single), real_(value) {}                 // NOLINT
    FormatArg(double value) : kind_(Kind::Double), real_(value) {}                // NOLINT
    FormatArg(std::string value) : kind_(Kind::Text), text_(std::move(value)) {}  // NOLINT
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}        // NOLINT
    FormatArg(const char* value)                                                  // NOLINT(google-explicit-constructor)
        : kind_(value != nullptr ? Kind::Text : Kind::Null), text_(value != nullptr ? value : "") {}
    FormatArg(const std::optional<std::string>& value)  // NOLINT(google-explicit-constructor)
        : kind_(value ? Kind::Text : Kind::Null), text_(value.value_or("")) {}
    template <class T>
    requires requires(const T& t) {
        { t.ToString() } -> std::convertible_to<std::string>;
    }
    FormatArg(const T& value) : kind_(Kind::Text), text_(value.ToString()) {}  // NOLINT

    Kind kind() const { return kind_; }
    // Signed values are stored sign-extended; `bits` is the width of the original integer type.
    std::int64_t signedValue() const { return static_cast<std::int64_t>(integer_); }
    std::uint64_t unsignedValue() const { return integer_; }
    int bits() const { return bits_; }
    double realValue() const { return real_; }
    const std::string& text() const { return text_; }

private:
    Kind kind_ = Kind::Null;
    std::uint64_t integer_ = 0;
    int bits_ = 64;
    double real_ = 0.0;
    std::string text_;
};

// Composite formatting as the engine's language does it: "{index[,alignment][:format]}" items, "{{" and "}}"
// for literal braces. Numbers take the standard formats D, E, F, G, N and X with an optional precision
// (at most 99) under the culture's number format. A malformed format, an index without an argument or a
// format the value does not take raises FormatError; nothing else is read from the format text.
std::string FormatList(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

// One value with a format (the part after the colon of an item), as the value's ToString(format, culture).
std::string FormatValue(const FormatArg& value, std::string_view format, const CultureInfo& culture);

template <class... Args>
std::string Format(const CultureInfo& culture, std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(culture, format, list);
}

// Formats under the current culture.
template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    return Format(CultureInfo::CurrentCulture(), format, args...);
}

}  // namespace corvane::platform
