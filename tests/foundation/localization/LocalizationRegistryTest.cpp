/*
 * Pins down the rules of the static registry that maps keys to texts and, separately, to assets.
 * Tests fill a table with parallel keys and values, pass it to a load or a merge, and read the
 * outcome with Localize or Get. A load keeps an entry that is already there, while a merge
 * replaces it. Both raise Changed once, after the whole table has gone in; clearing raises
 * nothing. Entries pile up over successive calls until they are cleared.
 */
#include "foundation/localization/LocalizationRegistry.h"

#include <gtest/gtest.h>

#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Track and Picture are unrelated types, so an asset stored as one can be asked for as the other.
class Track : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};
class Picture : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

class LocalizationRegistryTest : public EngineFixture {
protected:
    // The two lengths are not compared here, which lets a test pass fewer values than keys on
    // purpose.
    static Ref<LocalizationRegistry::TextTable> Texts(const std::string& name, std::vector<std::string> keys,
                                                      std::vector<std::string> values) {
        auto table = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>(name);
        table->Keys() = std::move(keys);
        table->Values() = std::move(values);
        return table;
    }

    EventRecorder<> changed{LocalizationRegistry::Changed};
};

TEST_F(LocalizationRegistryTest, LocalizeFallsBackToTheKey) {
    LocalizationRegistry::LoadTable(Texts("en", {"menu.play"}, {"Play"}));
    EXPECT_EQ(LocalizationRegistry::Localize("menu.play"), "Play");
    // An unknown key, the empty key and a key in different case all come back as given, and none
    // of them logs a warning.
    EXPECT_EQ(LocalizationRegistry::Localize("menu.quit"), "menu.quit");
    EXPECT_EQ(LocalizationRegistry::Localize(""), "");
    EXPECT_EQ(LocalizationRegistry::Localize("MENU.PLAY"), "MENU.PLAY");
    EXPECT_TRUE(log().Messages(LogType::Warning).empty());
}

TEST_F(LocalizationRegistryTest, LoadKeepsTheFirstTextWithAWarningAndMergeOverwritesSilently) {
    // The second "K" in the same table is dropped with one warning, so "A" stays.
    LocalizationRegistry::LoadTable(Texts("first", {"K", "K"}, {"A", "B"}));
    EXPECT_EQ(LocalizationRegistry::Localize("K"), "A");
    ASSERT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_TRUE(log().Contains(LogType::Warning, "K"));
    EXPECT_TRUE(log().Contains(LogType::Log, "first"));

    // Duplicates are also found across loads: "K" from the first table is still present, so "C" is
    // refused with a second warning. Replacing a language by loading therefore needs a Clear
    // first.
    LocalizationRegistry::LoadTable(Texts("second", {"K"}, {"C"}));
    EXPECT_EQ(LocalizationRegistry::Localize("K"), "A");
    EXPECT_EQ(log().Count(LogType::Warning), 2);

    LocalizationRegistry::MergeTable(Texts("patch", {"K", "new"}, {"C", "N"}));
    EXPECT_EQ(LocalizationRegistry::Localize("K"), "C");
    EXPECT_EQ(LocalizationRegistry::Localize("new"), "N");
    EXPECT_EQ(log().Count(LogType::Warning), 2);
    // Two loads and one merge make three events, however many entries each table held or lost.
    EXPECT_EQ(changed.Count(), 3u);
}

TEST_F(LocalizationRegistryTest, RepeatedIgnoredKeyDoesNotWarn) {
    // This one key is exempt from the warning, but the first text still wins as for other keys.
    const std::string ignored = LocalizationRegistry::IgnoredDuplicateKey;
    LocalizationRegistry::LoadTable(Texts("t", {ignored, ignored}, {"one", "two"}));
    EXPECT_EQ(LocalizationRegistry::Localize(ignored), "one");
    EXPECT_EQ(log().Count(LogType::Warning), 0);
}

TEST_F(LocalizationRegistryTest, EmptyTableStillRaisesChangedAndClearRaisesNothing) {
    // The event belongs to the call and not to the entries, so listeners hear of a table that adds
    // nothing.
    LocalizationRegistry::LoadTable(Texts("empty", {}, {}));
    EXPECT_EQ(changed.Count(), 1u);
    LocalizationRegistry::LoadTable(Texts("t", {"a"}, {"A"}));
    LocalizationRegistry::Clear();
    // The count of 2 comes from the two loads. Listeners are not told about a Clear and keep
    // showing old content until the next load.
    EXPECT_EQ(changed.Count(), 2u);
    EXPECT_EQ(LocalizationRegistry::Localize("a"), "a");
}

TEST_F(LocalizationRegistryTest, ShortValueArrayStopsTheLoadAndKeepsWhatCameBefore) {
    // Index 0 is stored, then reading the value for "b" fails before "b" gets an entry. The error
    // also skips the event, so "a" is in the registry without listeners having been told.
    EXPECT_THROW(LocalizationRegistry::LoadTable(Texts("broken", {"a", "b", "c"}, {"A"})), IndexOutOfRangeError);
    EXPECT_EQ(LocalizationRegistry::Localize("a"), "A");
    EXPECT_EQ(LocalizationRegistry::Localize("b"), "b");
    EXPECT_EQ(changed.Count(), 0u);

    // A merge leaves no half-made entry behind either.
    EXPECT_THROW(LocalizationRegistry::MergeTable(Texts("broken", {"a", "b"}, {"A2"})), IndexOutOfRangeError);
    EXPECT_EQ(LocalizationRegistry::Localize("a"), "A2");
    EXPECT_EQ(LocalizationRegistry::Localize("b"), "b");
}

TEST_F(LocalizationRegistryTest, EmptyTableReferenceIsANullReference) {
    EXPECT_THROW(LocalizationRegistry::LoadTable({}), NullReferenceError);
    EXPECT_THROW(LocalizationRegistry::MergeTable({}), NullReferenceError);
}

TEST_F(LocalizationRegistryTest, AssetsByKeyAndType) {
    auto track = ScriptableObject::CreateInstance<Track>("hello track");
    auto other = ScriptableObject::CreateInstance<Track>("other track");
    // A table of the base type Object can mix asset types; the type is checked when an asset is
    // fetched.
    auto table = ScriptableObject::CreateInstance<LocalizationRegistry::AssetTable<Object>>("assets");
    table->Keys() = {"vo_hello", "vo_hello"};
    table->Values() = {track, other};

    LocalizationRegistry::LoadAssetTable<Object>(table);
    EXPECT_EQ(LocalizationRegistry::Get<Track>("vo_hello"), track);
    // A wrong type gives an empty reference, just like a missing or empty key, so callers cannot
    // tell the cases apart.
    EXPECT_FALSE(LocalizationRegistry::Get<Picture>("vo_hello"));
    EXPECT_FALSE(LocalizationRegistry::Get<Track>("vo_missing"));
    EXPECT_FALSE(LocalizationRegistry::Get<Track>(""));
    EXPECT_EQ(log().Count(LogType::Warning), 1);

    // A table of a narrower type goes into the same asset map, so its entry replaces the one
    // loaded from the Object table.
    auto patch = ScriptableObject::CreateInstance<LocalizationRegistry::AssetTable<Track>>("patch");
    patch->Add("vo_hello", other);
    LocalizationRegistry::MergeAssetTable<Track>(patch);
    EXPECT_EQ(LocalizationRegistry::Get<Track>("vo_hello"), other);
    EXPECT_EQ(changed.Count(), 2u);

    // Texts and assets are separate maps.
    LocalizationRegistry::ClearTexts();
    EXPECT_EQ(LocalizationRegistry::Get<Track>("vo_hello"), other);
    LocalizationRegistry::ClearAssets();
    EXPECT_FALSE(LocalizationRegistry::Get<Track>("vo_hello"));
}

}  // namespace
}  // namespace corvane::testing
