/*
 * Tests turning records into JSON text and back. A record type lists its members in kFields,
 * pairing each JSON name with a member pointer, and the conversion walks that list in both
 * directions. Reading is lenient about content: missing members and wrong kinds leave defaults in
 * place, and the caller can collect the paths of wrong values and the unknown members. It is
 * strict about syntax, depth and the top level, which must be an object.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/system/JsonUtility.h"
#include "tests/platform/system/NestedJson.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Enumerations travel as their numbers, so Auto is written as 2.
enum class Mode { Off = 0, On = 1, Auto = 2 };

struct Point {
    int x = 0;
    int y = 0;
    // The names here are the JSON names, and their order is the order of writing.
    static constexpr auto kFields = std::tuple{Field{"x", &Point::x}, Field{"y", &Point::y}};
};

// The defaults 7, 0.5 and "fresh" are not zero values, so a test can tell a member that kept its
// default from one that was cleared.
struct Record {
    int level = 7;
    bool flag = false;
    float ratio = 0.5f;
    std::string name = "fresh";
    Mode mode = Mode::Off;
    std::vector<std::string> keys;
    std::vector<int> values;
    Point origin;
    std::vector<Point> path;

    // C++ gives no list of members by itself, so a new member has to be added here before it is
    // written or read.
    static constexpr auto kFields =
        std::tuple{Field{"level", &Record::level},   Field{"flag", &Record::flag},     Field{"ratio", &Record::ratio},
                   Field{"name", &Record::name},     Field{"mode", &Record::mode},     Field{"keys", &Record::keys},
                   Field{"values", &Record::values}, Field{"origin", &Record::origin}, Field{"path", &Record::path}};
};

TEST(JsonUtilityTest, WritesCompactTextInDeclarationOrderAndReadsItBack) {
    Record record;
    record.level = 3;
    record.flag = true;
    record.ratio = 0.1f;
    // The accented letter passes through as its UTF-8 bytes, while the quotes are escaped.
    record.name = "caf\xC3\xA9 \"quoted\"";
    record.mode = Mode::Auto;
    record.keys = {"volume", "fov"};
    record.values = {60, -5};
    record.origin = {1, 2};
    record.path = {{3, 4}};

    const std::string text = JsonUtility::ToJson(record);
    EXPECT_EQ(text,
              "{\"level\":3,\"flag\":true,\"ratio\":0.1,\"name\":\"caf\xC3\xA9 \\\"quoted\\\"\",\"mode\":2,"
              "\"keys\":[\"volume\",\"fov\"],\"values\":[60,-5],\"origin\":{\"x\":1,\"y\":2},"
              "\"path\":[{\"x\":3,\"y\":4}]}");

    const auto back = JsonUtility::FromJson<Record>(text);
    ASSERT_TRUE(back.has_value());
    // Record has no comparison operator, so writing the copy again and comparing texts stands in
    // for comparing all members.
    EXPECT_EQ(JsonUtility::ToJson(*back), text);
}

TEST(JsonUtilityTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    const auto record = JsonUtility::FromJson<Record>(
        R"({"surplus":{"deep":[1,2]},"flag":true,"origin":{"y":9},"level":"not a number","values":[1,"x",3]})");
    ASSERT_TRUE(record.has_value());
    EXPECT_TRUE(record->flag);
    EXPECT_EQ(record->level, 7);       // wrong kind: kept like a missing member
    EXPECT_EQ(record->name, "fresh");  // missing
    EXPECT_EQ(record->origin.x, 0);    // missing inside a nested record
    EXPECT_EQ(record->origin.y, 9);
    EXPECT_EQ(record->values, (std::vector<int>{1, 0, 3}));  // a bad element keeps its place
}

TEST(JsonUtilityTest, IntegersOutOfRangeKeepTheDefault) {
    // The level is 2 to the power 32, which would become 0 if cut to 32 bits; 7 shows that it was
    // refused instead.
    const auto record = JsonUtility::FromJson<Record>(R"({"level":4294967296,"mode":-1})");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->level, 7);
    EXPECT_EQ(static_cast<int>(record->mode), -1);  // enumerations take any number of their type
}

TEST(JsonUtilityTest, IntegralFloatsReadAsIntegersAndOtherWrongKindsAreNamed) {
    std::vector<std::string> wrong;
    // A float without a fraction is accepted for an integer. In values, 1.0 becomes 1, 80.5 has a
    // fraction and -3e9 is below the int range, so both of these leave 0 in their places, and 4 is
    // taken as it is.
    const auto record = JsonUtility::FromJson<Record>(
        R"({"level":7.0,"mode":2.0,"flag":1,"ratio":1e39,"name":null,"values":[1.0,80.5,-3e9,4],)"
        R"("keys":"volume","origin":{"x":"1","y":-2.0},"path":[{"x":1},3]})",
        wrong);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->level, 7);
    EXPECT_EQ(record->mode, Mode::Auto);
    EXPECT_EQ(record->values, (std::vector<int>{1, 0, 0, 4}));
    EXPECT_EQ(record->origin.y, -2);
    EXPECT_EQ(record->ratio, 0.5f);  // beyond the float range: not converted
    // Wrong members are named in the order of kFields, not of the text: keys comes before values
    // here although it follows it in the input. As level already defaults to 7, its absence from
    // this list is what shows that 7.0 was accepted.
    EXPECT_EQ(wrong, (std::vector<std::string>{"flag", "ratio", "name", "keys", "values[1]", "values[2]", "origin.x",
                                               "path[1]"}));

    wrong.clear();
    // The exact lower bound of int is still accepted, and -3.4e38 lies just inside the float
    // range.
    ASSERT_TRUE(JsonUtility::FromJson<Record>(R"({"level":-2147483648.0,"ratio":-3.4e38,"values":[]})", wrong));
    EXPECT_TRUE(wrong.empty());
    // One more than the largest int, 2147483647, is refused, and so is a fraction for an
    // enumeration.
    JsonUtility::FromJson<Record>(R"({"level":2147483648.0,"mode":0.5})", wrong);
    EXPECT_EQ(wrong, (std::vector<std::string>{"level", "mode"}));
}

TEST(JsonUtilityTest, EmptyTextGivesNoRecord) {
    EXPECT_FALSE(JsonUtility::FromJson<Record>("").has_value());
}

TEST(JsonUtilityTest, MalformedTextRaisesACatchableParseError) {
    // Besides broken syntax, the list holds valid JSON whose top level is not an object, such as
    // 42 and null. These raise the same error.
    for (const char* text : {"{", "{\"level\":}", "not json", "[1,2]", "42", "null", " ", "{\"a\":1} trailing"}) {
        EXPECT_THROW(JsonUtility::FromJson<Record>(text), JsonParseError) << text;
    }
    try {
        JsonUtility::FromJson<Record>("{");
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.KindName(), "ArgumentException");
    }
}

TEST(JsonUtilityTest, NestingDeeperThanTheLimitIsAParseErrorWithoutRecursion) {
    // The limit is inclusive: this depth still parses and one level more fails.
    EXPECT_TRUE(JsonUtility::FromJson<Record>(NestedJson(json_detail::kMaxDepth)).has_value());
    EXPECT_NO_THROW(json_detail::Parse(NestedJson(json_detail::kMaxDepth)));
    // At 200000 levels a parser that called itself for each level could exhaust the stack, so the
    // depth has to be checked on the way in.
    for (const int depth : {json_detail::kMaxDepth + 1, 300, 200'000}) {
        SCOPED_TRACE(depth);
        EXPECT_THROW(JsonUtility::FromJson<Record>(NestedJson(depth)), JsonParseError);
        EXPECT_THROW(json_detail::Parse(NestedJson(depth)), JsonParseError);
        // Unclosed, as a file cut short would be.
        EXPECT_THROW(json_detail::Parse(std::string(static_cast<std::size_t>(depth), '[')), JsonParseError);
    }
}

TEST(JsonUtilityTest, UnknownMembersAreHandedBackAndWrittenAfterTheRecordsOwn) {
    std::vector<std::string> wrong;
    JsonMembers unknown;
    const auto record =
        JsonUtility::FromJson<Record>(R"({"newer":{"list":[1,{"a":null}]},"level":3,"later":"x"})", wrong, unknown);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->level, 3);
    // An unknown member is not a wrong one, so it goes to the separate collection only.
    EXPECT_TRUE(wrong.empty());
    const std::string text = JsonUtility::ToJson(*record, unknown);
    // The known members come first although "newer" stood before level in the input. The unknown
    // ones follow in their original order with nested content intact, so reading and rewriting
    // does not lose them.
    EXPECT_TRUE(text.starts_with(R"({"level":3,)")) << text;
    EXPECT_TRUE(text.ends_with(R"(,"newer":{"list":[1,{"a":null}]},"later":"x"})")) << text;
}

}  // namespace
}  // namespace corvane::testing
