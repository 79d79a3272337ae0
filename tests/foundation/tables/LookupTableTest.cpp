/*
 * Checks key-to-value lookup over two parallel lists, first in a read-only table and then in an
 * editable asset. Both scan from the front, so the first equal key decides the result. They differ
 * on a miss: the table's Get throws KeyNotFoundError, while the asset's Get returns a default
 * value. The asset tests fill the lists directly or through Add, then check that editing keeps
 * keys and values paired by index.
 */
#include "foundation/tables/LookupTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "foundation/tables/LookupTableAsset.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// The enumerators count up from 0, so Sensor is 3. KeyNotFoundNamesTheKey looks for that number in
// the error text, so inserting or reordering values before Sensor would break it.
enum class Cause { None, Killed, Explosion, Sensor, Fall };

using TextTable = LookupTable<std::string, int>;

TEST(LookupTableTest, NewTableFindsNothing) {
    const TextTable table;
    EXPECT_THROW(table.Get("en"), KeyNotFoundError);
    // Starts at a value other than 0 to prove that a failed TryGet overwrites its output with the
    // default instead of leaving it alone.
    int value = 7;
    EXPECT_FALSE(table.TryGet("en", value));
    EXPECT_EQ(value, 0);
}

TEST(LookupTableTest, LooksUpByOrdinalKeyWithTheLowestIndexWinning) {
    // The key "fr" sits at indexes 1 and 3 with values 2 and 4. The expected 2 shows that the scan
    // stops at the first match, and "EN" giving 3 shows that it is not folded into "en".
    const TextTable table({"en", "fr", "EN", "fr"}, {1, 2, 3, 4});
    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& c : {Case{"en", 1}, Case{"EN", 3}, Case{"fr", 2}}) {
        EXPECT_EQ(table.Get(c.key), c.expected) << c.key;
        EXPECT_EQ(table[c.key], c.expected) << c.key;
        int value = 0;
        EXPECT_TRUE(table.TryGet(c.key, value));
        EXPECT_EQ(value, c.expected);
    }
    // Mixed case matches neither "en" nor "EN", because the default comparison is exact.
    EXPECT_THROW(table.Get("En"), KeyNotFoundError);
}

TEST(LookupTableTest, KeyNotFoundNamesTheKey) {
    const LookupTable<Cause, int> byCause({Cause::Killed}, {1});
    try {
        byCause.Get(Cause::Sensor);
        FAIL() << "expected KeyNotFoundError";
    } catch (const KeyNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("'3'"), std::string::npos) << error.what();
    }
    try {
        // The table is empty, so this also covers building the message when there was nothing to
        // compare with.
        TextTable().Get("de");
        FAIL() << "expected KeyNotFoundError";
    } catch (const KeyNotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find("'de'"), std::string::npos) << error.what();
    }
}

TEST(LookupTableTest, ValueArrayShorterThanTheMatchIsAnIndexError) {
    // The key "b" is found at index 1, but the only value is at index 0. The lists may differ in
    // length at construction, and the mismatch shows up when the unmatched key is looked up.
    const TextTable table({"a", "b"}, {1});
    EXPECT_EQ(table.Get("a"), 1);
    int value = 0;
    // TryGet returns false for a missing key only. Here the key exists and its value does not, so
    // it throws just as Get does.
    EXPECT_THROW(table.TryGet("b", value), IndexOutOfRangeError);
    EXPECT_THROW(table.Get("b"), IndexOutOfRangeError);
}

class CaseInsensitiveTable : public TextTable {
public:
    using TextTable::TextTable;

protected:
    // Replaces the equality used by the inherited lookups. The four-iterator form of std::equal
    // also compares lengths, so a key that is merely a prefix of another does not match.
    bool KeysEqual(const std::string& stored, const std::string& query) const override {
        return std::equal(stored.begin(), stored.end(), query.begin(), query.end(),
                          [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    }
};

TEST(LookupTableTest, DerivedTableComparesKeysItsOwnWay) {
    const CaseInsensitiveTable table({"en"}, {1});
    EXPECT_EQ(table.Get("EN"), 1);
}

class LookupTableAssetTest : public EngineFixture {
protected:
    using Asset = LookupTableAsset<std::string, std::string>;

    // Assigns both lists directly instead of calling Add, which lets a test set up states that Add
    // refuses, such as duplicate keys.
    Ref<Asset> Make(std::vector<std::string> keys, std::vector<std::string> values) {
        auto asset = ScriptableObject::CreateInstance<Asset>("table");
        asset->Keys() = std::move(keys);
        asset->Values() = std::move(values);
        return asset;
    }
};

TEST_F(LookupTableAssetTest, NewAssetIsEmptyAndMissingKeysGiveTheDefault) {
    auto asset = ScriptableObject::CreateInstance<Asset>();
    EXPECT_EQ(asset->Count(), 0);
    EXPECT_EQ(asset->Get("a"), "");
    // Preset to "x" so that the empty string afterwards proves TryGet reset it on the miss.
    std::string value = "x";
    EXPECT_FALSE(asset->TryGet("a", value));
    EXPECT_EQ(value, "");
    EXPECT_THROW(asset->GetKey(0), IndexOutOfRangeError);
}

TEST_F(LookupTableAssetTest, LookupsAndContainsKey) {
    // "a" appears twice, so Get must return "1" from index 0 and not "3" from index 2. "B" and "b"
    // count as separate keys.
    auto asset = Make({"a", "b", "a", "B"}, {"1", "2", "3", "4"});
    EXPECT_EQ(asset->Get("a"), "1");
    EXPECT_EQ(asset->Get("B"), "4");
    EXPECT_EQ(asset->Get("c"), "");
    EXPECT_TRUE(asset->ContainsKey("b"));
    EXPECT_FALSE(asset->ContainsKey("c"));
    EXPECT_FALSE(asset->ContainsKey(""));
    EXPECT_EQ(asset->GetKey(3), "B");
    EXPECT_EQ(asset->GetValue(1), "2");
    // A negative index is rejected like one past the end, so it must not wrap around through an
    // unsigned conversion.
    EXPECT_THROW(asset->GetValue(-1), IndexOutOfRangeError);
}

TEST_F(LookupTableAssetTest, AddAppendsNewKeysAndKeepsExistingValues) {
    auto asset = Make({"a"}, {"1"});
    // Add does not update: a key already present returns false and keeps its old value "1".
    EXPECT_FALSE(asset->Add("a", "changed"));
    EXPECT_TRUE(asset->Add("b", "2"));
    EXPECT_EQ(asset->Keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(asset->Values(), (std::vector<std::string>{"1", "2"}));
    EXPECT_THROW(asset->Add("", "x"), ArgumentNullError);
}

// Order is not preserved by removal. Taking "a" out of a, b, c puts c at index 0 and gives c, b.
// Removing the last entry moves nothing, and a miss leaves both lists as they were.
TEST_F(LookupTableAssetTest, RemoveMovesTheLastEntryIntoTheGap) {
    struct Case {
        std::vector<std::string> keys;
        std::string removed;
        bool result;
        std::vector<std::string> keysAfter;
        std::vector<std::string> valuesAfter;
    };
    const Case cases[] = {
        {{"a", "b", "c"}, "a", true, {"c", "b"}, {"C", "B"}},
        {{"a", "b", "c"}, "c", true, {"a", "b"}, {"A", "B"}},
        {{"a"}, "a", true, {}, {}},
        {{"a", "b"}, "x", false, {"a", "b"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values;
        for (const auto& key : c.keys) {
            // Each value is the upper-case form of its key, so a value that failed to move along
            // with its key would show up in valuesAfter.
            values.push_back(std::string(1, static_cast<char>(std::toupper(key[0]))));
        }
        auto asset = Make(c.keys, values);
        EXPECT_EQ(asset->Remove(c.removed), c.result) << c.removed;
        EXPECT_EQ(asset->Keys(), c.keysAfter) << c.removed;
        EXPECT_EQ(asset->Values(), c.valuesAfter) << c.removed;
    }
}

TEST_F(LookupTableAssetTest, ResizeKeepsTheFrontAndPadsWithEmptyKeys) {
    auto asset = Make({"a", "b", "c"}, {"1", "2", "3"});
    asset->Resize(2);
    EXPECT_EQ(asset->Keys(), (std::vector<std::string>{"a", "b"}));
    // Growing again does not bring "c" back: the entry cut off by Resize(2) is gone, and both new
    // slots are empty in both lists.
    asset->Resize(4);
    EXPECT_EQ(asset->Keys(), (std::vector<std::string>{"a", "b", "", ""}));
    EXPECT_EQ(asset->Values(), (std::vector<std::string>{"1", "2", "", ""}));
    // Lookups stop at an unfilled key, which cannot compare itself.
    EXPECT_EQ(asset->Get("b"), "2");
    // "z" matches neither "a" nor "b", so the scan reaches the empty key at index 2 and throws.
    // "b" was found at index 1, before that point.
    EXPECT_THROW(asset->Get("z"), NullReferenceError);
    asset->Clear();
    EXPECT_EQ(asset->Count(), 0);
    EXPECT_THROW(asset->Resize(-1), ArgumentOutOfRangeError);
}

TEST_F(LookupTableAssetTest, ObjectKeysUseEngineEquality) {
    auto first = ScriptableObject::CreateInstance<ScriptableObject>("first");
    auto second = ScriptableObject::CreateInstance<ScriptableObject>("second");
    auto asset = ScriptableObject::CreateInstance<LookupTableAsset<Ref<ScriptableObject>, int>>();
    asset->Add(first, 1);
    asset->Add(second, 2);
    EXPECT_EQ(asset->Get(second), 2);
    // Searching for an empty reference is allowed and finds nothing, whereas storing one as a key
    // is refused.
    EXPECT_FALSE(asset->ContainsKey(Ref<ScriptableObject>()));
    EXPECT_THROW(asset->Add(Ref<ScriptableObject>(), 3), ArgumentNullError);

    const LookupTable<Ref<ScriptableObject>, int> table({first}, {1});
    try {
        table.Get(second);
        FAIL() << "expected KeyNotFoundError";
    } catch (const KeyNotFoundError& error) {
        // For object keys the error text carries the object's name, which is why the two assets
        // were given different names.
        EXPECT_NE(std::string(error.what()).find("second"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace corvane::testing
