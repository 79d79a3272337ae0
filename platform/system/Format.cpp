/*
 * Turns values into text through templates such as "{0,8:F2}", using a culture's number symbols.
 * FormatList scans the template and passes each item to FormatValue, which sends integers to
 * FormatInteger and reals to FormatReal. Reals are written either as their shortest round-trip
 * digits or from their exact decimal digits, rounded here; plain text with a '.' point is built
 * first and Localise then puts in the culture's symbols. Malformed templates and specifiers raise
 * FormatError, and nothing is kept between calls.
 */
#include "platform/system/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {

// Both limits are exclusive: 999999 is the largest index or alignment accepted.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxAlignment = 1'000'000;

[[noreturn]] void BadFormat() {
    throw FormatError("Input string was not in a correct format.");
}
[[noreturn]] void BadSpecifier() {
    throw FormatError("Format specifier was invalid.");
}

struct NumericFormat {
    char letter = 'G';   // upper case
    bool lower = false;  // the letter was given in lower case (exponent and hex digits follow it)
    int precision = -1;  // -1: the format's default
};

NumericFormat ParseNumericFormat(std::string_view format) {
    NumericFormat result;
    // No format means G with its default precision. Otherwise one ASCII letter and at most two
    // digits are taken: "f2" gives F, lower case, precision 2; "F" leaves the precision at -1,
    // which differs from the explicit 0 of "F0"; "F123" raises.
    if (format.empty()) {
        return result;
    }
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) {
        BadSpecifier();
    }
    result.lower = letter >= 'a';
    result.letter = static_cast<char>(result.lower ? letter - 'a' + 'A' : letter);
    if (format.size() > 1) {
        const std::string_view digits = format.substr(1);
        if (digits.size() > 2) {
            BadSpecifier();
        }
        int precision = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                BadSpecifier();
            }
            precision = precision * 10 + (c - '0');
        }
        result.precision = precision;
    }
    switch (result.letter) {
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'N':
        case 'X':
            return result;
        default:
            BadSpecifier();
    }
}

// Inserts the culture's group separator into a run of integer digits.
std::string Group(std::string_view digits, const NumberFormatInfo& info) {
    // A group size of zero or less turns grouping off, which also keeps the remainder below from
    // dividing by zero.
    const std::size_t size = info.NumberGroupSize > 0 ? static_cast<std::size_t>(info.NumberGroupSize) : 0;
    if (size == 0 || digits.size() <= size) {
        return std::string(digits);
    }
    std::string result;
    // The leftover digits go first: 1234567 in threes has 7 % 3 = 1, giving "1,234,567". A
    // remainder of zero becomes a whole group, or 123456 would begin with a separator.
    std::size_t first = digits.size() % size;
    if (first == 0) {
        first = size;
    }
    result.append(digits.substr(0, first));
    for (std::size_t i = first; i < digits.size(); i += size) {
        result.append(info.NumberGroupSeparator);
        result.append(digits.substr(i, size));
    }
    return result;
}

// Writes "[-]int[.frac]" from a plain decimal text with a '.' point, in the culture's symbols.
std::string Localise(std::string_view plain, bool grouped, const NumberFormatInfo& info) {
    std::string result;
    // The sign is taken off before grouping; counted as a digit, it would turn "-123" into
    // "-,123".
    if (!plain.empty() && plain.front() == '-') {
        result = info.NegativeSign;
        plain.remove_prefix(1);
    }
    // Without a point, find returns npos and the substr below takes the whole text as the integer
    // part.
    const std::size_t point = plain.find('.');
    const std::string_view integer = plain.substr(0, point);
    result.append(grouped ? Group(integer, info) : std::string(integer));
    if (point != std::string_view::npos) {
        result.append(info.NumberDecimalSeparator);
        result.append(plain.substr(point + 1));
    }
    return result;
}

// The buffer covers the longest request made here, ExactDigits with 767 fraction digits plus the
// leading digit, point and exponent. Text that did not fit would raise the specifier error instead
// of being cut.
template <class T, class... Options>
std::string ToChars(T value, Options... options) {
    char buffer[1024];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, options...);
    if (error != std::errc()) {
        BadSpecifier();
    }
    return std::string(buffer, end);
}

std::string ExponentText(int exponent, bool lower, int minDigits, const NumberFormatInfo& info) {
    // The exponent has a sign even when positive and is padded, not cut: 5 with three digits gives
    // "E+005", -12 with two gives "E-12".
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(digits.size()) < minDigits) {
        digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
    }
    return std::string(1, lower ? 'e' : 'E') + (exponent < 0 ? info.NegativeSign : std::string("+")) + digits;
}

// The shortest text that reads back as the same value, in fixed notation while the decimal exponent lies in
// (-5, threshold), else in exponent notation.
template <class T>
std::string Shortest(T value, int threshold, bool lower, const NumberFormatInfo& info) {
    // Without a precision, to_chars yields the fewest digits that read back as the same T, so a
    // single must arrive as float: 0.1f gives "0.1", but widened to double it would give
    // 0.10000000149011612. The digits and exponent are then laid out again: 1234.5 comes as
    // "1.2345e+03", splits into "12345" and 3, and has 3 + 1 integer digits.
    const std::string scientific = ToChars(value, std::chars_format::scientific);
    const bool negative = scientific.front() == '-';
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') {
            digits.push_back(scientific[i]);
        }
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    // Negative zero has the single digit "0" and loses its sign here.
    std::string plain = negative && digits != "0" ? "-" : "";
    // With the double threshold of 15, 1e14 is written out in full and 1e15 becomes "1E+15".
    if (exponent <= -5 || exponent >= threshold) {
        plain += digits.substr(0, 1);
        if (digits.size() > 1) {
            plain += "." + digits.substr(1);
        }
        return Localise(plain, false, info) + ExponentText(exponent, lower, 2, info);
    }
    if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // Integer places beyond the known digits are filled with zeros: 1200 has digits "12" and
        // exponent 3, so two zeros follow.
        if (digits.size() <= integerDigits) {
            plain += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            plain += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    } else {
        // 0.00012 has digits "12" and exponent -4, so three zeros stand between the point and the
        // digits.
        plain += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return Localise(plain, false, info);
}

// The decimal digits of a value: d0.d1d2... x 10^exponent.
struct Digits {
    std::string digits;
    int exponent = 0;
};

// Every significant digit of a finite double (its binary value written out exactly).
Digits ExactDigits(double magnitude) {
    constexpr int kAllDigits = 767;  // the longest exact expansion of a double has 767 significant digits
    // Scientific precision counts the digits after the first, so 768 come out and to_chars has
    // nothing to round. Round then judges the stored value itself: 2.675 is held as slightly less
    // than that, so F2 gives "2.67", while the exact tie 0.125 gives "0.13".
    const std::string text = ToChars(magnitude, std::chars_format::scientific, kAllDigits);
    Digits result;
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') {
            result.digits.push_back(text[i]);
        }
    }
    result.exponent = std::atoi(text.c_str() + e + 1);
    return result;
}

// Keeps `keep` significant digits, rounding half away from zero as the engine's language does.
void Round(Digits& value, int keep) {
    if (keep >= static_cast<int>(value.digits.size())) {
        return;
    }
    // `keep` may be zero or negative for values below one. With keep 0 the first digit still
    // decides: 0.75 as F0 keeps nothing, rounds up, and the insertion at the end makes it "1" with
    // exponent 0. A negative keep lies at least one place above the first digit, so the value is
    // below half and becomes an empty digit string.
    const bool up = keep >= 0 && value.digits[static_cast<std::size_t>(keep)] >= '5';
    value.digits.resize(static_cast<std::size_t>(std::max(keep, 0)));
    if (!up) {
        return;
    }
    for (std::size_t i = value.digits.size(); i-- > 0;) {
        if (value.digits[i] != '9') {
            ++value.digits[i];
            return;
        }
        value.digits[i] = '0';
    }
    // Reached when no kept digit could absorb the carry. 9.75 kept to one digit turns "9" into
    // "0", then into "10" with exponent 1. The string is now one digit longer than `keep`.
    value.digits.insert(value.digits.begin(), '1');
    value.exponent += 1;
}

bool IsZero(const Digits& value) {
    // An empty digit string, as Round leaves when nothing is kept, counts as zero too.
    return value.digits.find_first_not_of('0') == std::string::npos;
}

// The digit for 10^power.
char DigitAt(const Digits& value, int power) {
    // Places outside the stored digits read as '0', so Round may shorten the digits without
    // padding them and callers may ask for more decimals than exist. For 12.5, digits "125" and
    // exponent 1, power -1 finds index 2, the '5'.
    const int index = value.exponent - power;
    return index >= 0 && index < static_cast<int>(value.digits.size()) ? value.digits[static_cast<std::size_t>(index)]
                                                                       : '0';
}

// "[-]int[.frac]" with `decimals` fraction digits, '.' as the point.
std::string FixedText(const Digits& value, int decimals) {
    std::string text;
    // Starting no lower than the units place gives values below one their leading zero, as in
    // "0.05".
    for (int power = std::max(value.exponent, 0); power >= 0; --power) {
        text.push_back(DigitAt(value, power));
    }
    if (decimals > 0) {
        text.push_back('.');
        for (int power = -1; power >= -decimals; --power) {
            text.push_back(DigitAt(value, power));
        }
    }
    return text;
}

std::string FormatReal(double value, bool single, const NumericFormat& format, const NumberFormatInfo& info) {
    if (std::isnan(value)) {
        return info.NaNSymbol;
    }
    if (std::isinf(value)) {
        return value > 0 ? info.PositiveInfinitySymbol : info.NegativeInfinitySymbol;
    }
    // G0 means the same as plain G. A single with a larger precision goes through the exact digits
    // of its double value instead, so its binary error can show.
    if (format.letter == 'G' && format.precision <= 0) {
        return single ? Shortest(static_cast<float>(value), 7, format.lower, info)
                      : Shortest(value, 15, format.lower, info);
    }
    // The sign is set aside and put back after rounding, because only then is it known whether any
    // nonzero digit is left: -0.001 as F2 gives "0.00".
    Digits digits = ExactDigits(std::fabs(value));
    std::string text;
    switch (format.letter) {
        case 'F':
        case 'N': {
            const int decimals = format.precision < 0 ? 2 : format.precision;
            // exponent + 1 digits stand before the point. 123.456 as F1 has exponent 2, so four
            // digits are kept and the result is "123.5".
            Round(digits, digits.exponent + 1 + decimals);
            text = Localise(FixedText(digits, decimals), format.letter == 'N', info);
            break;
        }
        case 'E': {
            const int decimals = format.precision < 0 ? 6 : format.precision;
            Round(digits, decimals + 1);
            // Exponent 0 makes FixedText put the point after the first digit; the real exponent is
            // written separately. 1234.5 as E2 becomes "1.23E+003".
            Digits mantissa{digits.digits, 0};
            text = Localise(FixedText(mantissa, decimals), false, info) +
                   ExponentText(IsZero(digits) ? 0 : digits.exponent, format.lower, 3, info);
            break;
        }
        case 'G': {
            Round(digits, format.precision);
            // G drops trailing zeros, so `count` is the number of digits up to the last nonzero
            // one, and at least 1.
            const auto significant = digits.digits.find_last_not_of('0');
            const int count = significant == std::string::npos ? 1 : static_cast<int>(significant) + 1;
            if (IsZero(digits)) {
                // The notation is chosen by the exponent after rounding: 999.9 as G3 rounds to
                // 1000 with exponent 3, which is no longer below the precision, and gives "1E+03".
                text = "0";
            } else if (digits.exponent > -5 && digits.exponent < format.precision) {
                // Digits not used before the point become decimals. 0.5 has count 1 and exponent
                // -1, so one decimal; 1200 as G4 has count 2 and exponent 3, and the negative
                // result is raised to none.
                text = Localise(FixedText(digits, std::max(count - 1 - digits.exponent, 0)), false, info);
            } else {
                Digits mantissa{digits.digits, 0};
                text = Localise(FixedText(mantissa, count - 1), false, info) +
                       ExponentText(digits.exponent, format.lower, 2, info);
            }
            break;
        }
        default:
            BadSpecifier();
    }
    // A value that rounds to zero is written without a sign.
    return value < 0 && !IsZero(digits) ? info.NegativeSign + text : text;
}

std::string FormatInteger(const FormatArg& arg, const NumericFormat& format, const NumberFormatInfo& info) {
    const bool negative = arg.kind() == FormatArg::Kind::Signed && arg.signedValue() < 0;
    // Negating in unsigned arithmetic also works for the smallest 64-bit value, whose magnitude
    // does not fit the signed type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(arg.signedValue()) : arg.unsignedValue();
    std::string digits = std::to_string(magnitude);
    const std::string sign = negative ? info.NegativeSign : std::string();
    switch (format.letter) {
        case 'D':
            // The precision counts digits without the sign: -42 as D5 is "-00042".
            if (format.precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<std::size_t>(format.precision) - digits.size(), '0');
            }
            return sign + digits;
        case 'F':
        case 'N': {
            const int precision = format.precision < 0 ? 2 : format.precision;
            // The fraction of an integer is just zeros, so F and N append them as text and avoid a
            // double, which would lose digits of large 64-bit values.
            std::string result = sign + (format.letter == 'N' ? Group(digits, info) : digits);
            if (precision > 0) {
                result += info.NumberDecimalSeparator + std::string(static_cast<std::size_t>(precision), '0');
            }
            return result;
        }
        case 'X': {
            std::uint64_t bits = arg.unsignedValue();
            // Bits above the argument's own width are cleared, so an 8-bit -1 gives "FF". Width 64
            // is left out because shifting a 64-bit value by 64 is undefined.
            if (arg.bits() < 64) {
                bits &= (std::uint64_t{1} << arg.bits()) - 1;
            }
            std::string hex = ToChars(bits, 16);
            if (!format.lower) {
                for (char& c : hex) {
                    if (c >= 'a' && c <= 'f') {
                        c = static_cast<char>(c - 'a' + 'A');
                    }
                }
            }
            if (format.precision > static_cast<int>(hex.size())) {
                hex.insert(0, static_cast<std::size_t>(format.precision) - hex.size(), '0');
            }
            return hex;
        }
        case 'G':
            // When the precision covers all digits they are written exactly. Otherwise, as for E,
            // the value goes through double, so magnitudes above 2^53 may first be rounded to a
            // nearby double. 12345 as G3 gives "1.23E+04".
            if (format.precision <= 0 || static_cast<int>(digits.size()) <= format.precision) {
                return sign + digits;
            }
            return FormatReal(negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), false,
                              format, info);
        case 'E':
            return FormatReal(negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), false,
                              format, info);
        default:
            BadSpecifier();
    }
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the no-break space
        // in a French number takes one column of the alignment, not two.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Reads a run of decimal digits into `value`; false when there is none or it reaches `limit`.
bool ReadNumber(std::string_view format, std::size_t& pos, int limit, int& value) {
    const std::size_t start = pos;
    value = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        value = value * 10 + (format[pos] - '0');
        // Testing after each digit stops a long run before it can overflow int. `pos` is then left
        // inside the number, which is harmless as both callers raise.
        if (value >= limit) {
            return false;
        }
        ++pos;
    }
    return pos > start;
}

void SkipSpaces(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ') {
        ++pos;
    }
}

}  // namespace

std::string FormatValue(const FormatArg& value, std::string_view format, const CultureInfo& culture) {
    const NumberFormatInfo& info = culture.NumberFormat();
    // Null, text and booleans ignore the format, so even an invalid specifier passes for them;
    // numbers have theirs parsed and checked.
    switch (value.kind()) {
        case FormatArg::Kind::Null:
            return std::string();
        case FormatArg::Kind::Text:
            return value.text();
        case FormatArg::Kind::Bool:
            return value.unsignedValue() != 0 ? "True" : "False";
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned:
            return FormatInteger(value, ParseNumericFormat(format), info);
        case FormatArg::Kind::Single:
        case FormatArg::Kind::Double: {
            const NumericFormat numeric = ParseNumericFormat(format);
            // D and X are for integers only. Rejecting them before FormatReal matters for NaN and
            // the infinities, which it returns without looking at the letter.
            if (numeric.letter == 'D' || numeric.letter == 'X') {
                BadSpecifier();
            }
            return FormatReal(value.realValue(), value.kind() == FormatArg::Kind::Single, numeric, info);
        }
    }
    return std::string();
}

std::string FormatList(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string result;
    result.reserve(format.size() + 16 * args.size());
    std::size_t pos = 0;
    // `pos` stands at the next unread byte. Multi-byte UTF-8 characters can be copied byte by
    // byte, since no part of one equals a brace.
    while (pos < format.size()) {
        const char c = format[pos++];
        if (c == '}') {
            if (pos < format.size() && format[pos] == '}') {
                result.push_back('}');
                ++pos;
                continue;
            }
            BadFormat();
        }
        if (c != '{') {
            result.push_back(c);
            continue;
        }
        if (pos < format.size() && format[pos] == '{') {
            result.push_back('{');
            ++pos;
            continue;
        }
        // An item: index, optional alignment, optional format, closing brace.
        int index = 0;
        // The index must follow the brace directly: "{0 }" is accepted, "{ 0}" raises.
        if (!ReadNumber(format, pos, kMaxIndex, index)) {
            BadFormat();
        }
        SkipSpaces(format, pos);
        int alignment = 0;
        bool leftAlign = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            // The minus must touch its digits: "{0, -5}" is accepted, "{0,- 5}" raises.
            if (pos < format.size() && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (!ReadNumber(format, pos, kMaxAlignment, alignment)) {
                BadFormat();
            }
            SkipSpaces(format, pos);
        }
        std::string_view itemFormat;
        if (pos < format.size() && format[pos] == ':') {
            const std::size_t start = ++pos;
            // The item's format runs to the first '}', so it cannot contain a brace. "{0:}" yields
            // an empty format and acts like "{0}"; an unclosed "{0:F2" runs to the end and raises
            // below.
            while (pos < format.size() && format[pos] != '}') {
                if (format[pos] == '{') {
                    BadFormat();
                }
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos >= format.size() || format[pos] != '}') {
            BadFormat();
        }
        ++pos;
        // Tested once the item has parsed, so a malformed item reports its format error even when
        // its index is also out of range.
        if (index >= static_cast<int>(args.size())) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }
        const std::string text = FormatValue(args[static_cast<std::size_t>(index)], itemFormat, culture);
        const std::size_t width = CodePoints(text);
        // Comparing first keeps the unsigned subtraction from wrapping. Text wider than the
        // alignment is written whole; "42" in "{0,6}" gets four spaces in front.
        const std::size_t padding = static_cast<std::size_t>(alignment) > width ? alignment - width : 0;
        if (!leftAlign) {
            result.append(padding, ' ');
        }
        result.append(text);
        if (leftAlign) {
            result.append(padding, ' ');
        }
    }
    return result;
}

}  // namespace corvane::platform
