/*
 * Tests composite formatting, where numbered items in a text are replaced by arguments, with
 * optional alignment and number format. Two tables drive most of it: one pairs a culture, a format
 * and arguments with the exact result, the other lists formats that must raise FormatError. The
 * remaining tests cover the current culture, which is global state used by Format and reset by
 * each new Engine, while FormatList is given its culture explicitly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/system/CultureInfo.h"
#include "platform/system/Format.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// One row of the table of valid formats. The expected text is compared byte for byte, so
// separators and padding count.
struct FormatCase {
    const char* culture;
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// Test names show the format text, not the bytes of the case.
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << '"' << c.format << '"';
}

// Takes the engine setup from the fixture and the row from the parameter interface, so each row
// runs as a test of its own.
class FormatTest : public EngineFixture, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatTest, FormatsItemsUnderTheCulture) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatList(CultureInfo::GetCultureInfo(c.culture), c.format, c.args), c.expected) << c.format;
}

// Some rows need working out. In "{{{0}}} }}{{" doubled braces give single ones around the item,
// hence "{1} }{". A signed byte of -1 is hexadecimal at its own width, ff, before padding to 00ff.
// The accented word has five bytes but three characters, so width 4 adds one space. E2 writes
// three exponent digits, while the plain form of 1e20 writes two. The French result is split into
// two literals because the hexadecimal escape would otherwise swallow the digits 345.
INSTANTIATE_TEST_SUITE_P(
    Items, FormatTest,
    ::testing::Values(FormatCase{"", "{0} of {1}", {3, 10}, "3 of 10"}, FormatCase{"", "{1}{0}{1}", {"a", "b"}, "bab"},
                      FormatCase{"", "{0:F2}", {2.0f / 3.0f}, "0.67"},
                      // Halves round away from zero, judged on the exact binary value (2.675 is just below 2.675).
                      FormatCase{"", "{0:F0}", {2.5}, "3"}, FormatCase{"", "{0:F1}", {-0.25}, "-0.3"},
                      FormatCase{"", "{0:F2}", {2.675}, "2.67"}, FormatCase{"", "{0:F1}", {9.96}, "10.0"},
                      FormatCase{"", "{0:F2}", {-0.001}, "0.00"},  // zero carries no sign
                      FormatCase{"", "{0:F2}", {7}, "7.00"}, FormatCase{"", "{0:N0}", {1234567}, "1,234,567"},
                      FormatCase{"", "{0:N2}", {-1234.5}, "-1,234.50"}, FormatCase{"", "{0:N}", {999}, "999.00"},
                      FormatCase{"", "{0:D4}", {-42}, "-0042"}, FormatCase{"", "{0:X}", {255}, "FF"},
                      FormatCase{"", "{0:x4}", {std::int8_t{-1}}, "00ff"},
                      FormatCase{"", "{0:E2}", {12345.678}, "1.23E+004"}, FormatCase{"", "{0}", {0.1f}, "0.1"},
                      FormatCase{"", "{0}", {1e20}, "1E+20"}, FormatCase{"", "{0}", {0.0001}, "0.0001"},
                      FormatCase{"", "{0}", {-0.00001f}, "-1E-05"},
                      FormatCase{"", "{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
                      FormatCase{"", "{0:G3}", {1234.5}, "1.23E+03"},
                      FormatCase{"", "{0} {1} {2}", {true, nullptr, std::optional<std::string>()}, "True  "},
                      FormatCase{"", "{0:F2}", {"text"}, "text"},  // texts ignore number formats
                      FormatCase{"", "[{0,5}]", {42}, "[   42]"}, FormatCase{"", "[{0,-5}]", {42}, "[42   ]"},
                      FormatCase{"", "[{0,4}]", {"\xC3\xA9t\xC3\xA9"}, "[ \xC3\xA9t\xC3\xA9]"},  // pads by characters
                      FormatCase{"", "[{0,8:F1}]", {3.14159}, "[     3.1]"},
                      FormatCase{"", "{{{0}}} }}{{", {1}, "{1} }{"},
                      FormatCase{"de-DE", "{0:N2}", {1234567.891}, "1.234.567,89"},
                      FormatCase{"fr-FR",
                                 "{0:N0}",
                                 {12345},
                                 "12\xC2\xA0"
                                 "345"},
                      FormatCase{"de-DE", "{0}", {1.5f}, "1,5"}));

// Carries neither culture nor expected text: these rows all run under the invariant culture and
// must fail.
struct BadFormatCase {
    const char* format;
    std::vector<FormatArg> args;
};

void PrintTo(const BadFormatCase& c, std::ostream* out) {
    *out << '"' << c.format << '"';
}

// Kept apart from FormatTest because a parameterised fixture has a single row type.
class BadFormatTest : public EngineFixture, public ::testing::WithParamInterface<BadFormatCase> {};

TEST_P(BadFormatTest, RaisesFormatError) {
    const BadFormatCase& c = GetParam();
    EXPECT_THROW(FormatList(CultureInfo::InvariantCulture(), c.format, c.args), FormatError) << c.format;
}

// The faults lie in the item's syntax, in its index, or in a number format that does not suit the
// argument. D2 refuses 1.5, although F2 accepts the integer 7 in the table above. The limits on
// precision and alignment stop a short format from asking for a huge result. The index in the last
// row does not fit in 32 bits and must end in the same error, not wrap round to a valid index.
INSTANTIATE_TEST_SUITE_P(Malformed, BadFormatTest,
                         ::testing::Values(BadFormatCase{"{1}", {1}},          // index without argument
                                           BadFormatCase{"{0}", {}},           // no arguments at all
                                           BadFormatCase{"{", {1}},            // unclosed item
                                           BadFormatCase{"{0", {1}},           // unclosed item
                                           BadFormatCase{"a } b", {}},         // lone closing brace
                                           BadFormatCase{"{x}", {1}},          // index not a number
                                           BadFormatCase{"{-1}", {1}},         // negative index
                                           BadFormatCase{"{0,}", {1}},         // alignment missing
                                           BadFormatCase{"{0:F{1}}", {1, 2}},  // brace inside a format
                                           BadFormatCase{"{0:Q}", {1}},        // unknown number format
                                           BadFormatCase{"{0:F100}", {1.0}},   // precision too large
                                           BadFormatCase{"{0:D2}", {1.5}},     // integer format on a float
                                           BadFormatCase{"{0,1000000}", {1}},  // alignment too large
                                           BadFormatCase{"{99999999999}", {1}}));

TEST_F(EngineFixture, FormatUsesTheCurrentCultureAndEachEngineStartsInvariant) {
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    // German swaps the separators: 0.5 gets a decimal comma and 4000 a grouping point.
    EXPECT_EQ(Format("{0:F1} / {1:N0}", 0.5f, 4000), "0,5 / 4.000");

    // An unknown culture name raises an error and does not fall back to another culture.
    EXPECT_THROW(CultureInfo::GetCultureInfo("xx-YY"), ArgumentError);
}

// Uses no fixture because it has to control the lifetimes of two engines itself.
TEST(FormatFreshEngineTest, CurrentCultureIsResetByANewEngine) {
    {
        // The first engine ends with this scope, leaving French as the current culture for the
        // second one to reset.
        Engine engine;
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("fr-FR"));
    }
    Engine engine;
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "");
    EXPECT_EQ(Format("{0:F1}", 0.5), "0.5");
}

}  // namespace
}  // namespace corvane::testing
