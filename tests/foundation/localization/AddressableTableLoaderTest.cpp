/*
 * Checks how localization tables are picked from the content catalog by their labels and put into
 * the registry. Each test adds tables under a level key, runs LoadAll until its completion
 * callback, and reads the result back through the registry. Text tables of mode 0 are the base,
 * those of mode 2 are merged over them, and mode 1 is left out.
 */
#include "foundation/localization/AddressableTableLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/Debug.h"
#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A bare asset type, so that the registry can be asked for a typed asset.
class Track : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

class AddressableTableLoaderTest : public EngineFixture {
protected:
    // Adds a table with the single key "line". The table is filled before it is moved into the
    // catalog, and all three labels are set because the loader selects by type, level key and
    // scope together.
    void AddTexts(const std::string& name, int mode, const std::string& text, const std::string& key = "level1") {
        auto table = std::make_unique<LocalizationTable>(name);
        table->Keys() = {"line"};
        table->Values() = {text};
        table->SetMode(mode);
        ContentCatalog::Current().AddAsset(
            name, std::move(table),
            {AddressableTableLoader::TextTableLabel, key, AddressableTableLoader::ContentScopeLabel});
    }

    // Runs the load to its end; the registry's text for "line" as the completion callback saw it, per call.
    std::vector<std::string> LoadAll(const std::string& key = "level1") {
        std::vector<std::string> seen;
        // Each completion call adds one entry, so the result shows both the number of calls and
        // the text at that moment. The callback writes to a local, so the load has to finish
        // within the ticks below.
        AddressableTableLoader::LoadAll(key, [&seen] { seen.push_back(LocalizationRegistry::Localize("line")); });
        Tick(10);
        return seen;
    }
};

TEST_F(AddressableTableLoaderTest, MergeTablesOverwriteLoadTablesInEitherOrderAndOtherModesAreSkipped) {
    for (const bool mergeFirst : {false, true}) {
        SCOPED_TRACE(mergeFirst);
        LocalizationRegistry::Clear();
        // Catalog entries from the first pass remain, so each pass uses its own level key; the
        // registry is cleared for the same reason.
        const std::string level = mergeFirst ? "level-b" : "level-a";
        if (mergeFirst) {
            AddTexts(level + " patch", 2, "patched", level);
        }
        AddTexts(level + " base", 0, "base", level);
        AddTexts(level + " skipped", 1, "skipped", level);
        if (!mergeFirst) {
            AddTexts(level + " patch", 2, "patched", level);
        }
        AddTexts(level + " other level", 0, "other", "level-c");

        auto assets = ContentCatalog::Current().AddAsset(
            level + " assets", std::make_unique<LocalizedAssetTable>("assets"),
            {AddressableTableLoader::AssetTableLabel, level, AddressableTableLoader::ContentScopeLabel});
        auto voice = ScriptableObject::CreateInstance<Track>("voice");
        // The table already belongs to the catalog here and is filled through the handle that
        // AddAsset returned.
        assets->Keys() = {"voice"};
        assets->Values() = {Ref<Object>(voice)};

        // Completion runs once, with every table in.
        EXPECT_EQ(LoadAll(level), std::vector<std::string>{"patched"});
        EXPECT_EQ(LocalizationRegistry::Get<Track>("voice"), voice);
    }
    EXPECT_FALSE(log().Contains(LogType::Log, "skipped"));
    EXPECT_FALSE(log().Contains(LogType::Log, "other level"));
}

TEST_F(AddressableTableLoaderTest, TypeWithoutTablesLogsItsKeysAndLoadsNothing) {
    AddTexts("texts", 0, "text");
    EXPECT_EQ(LoadAll(), std::vector<std::string>{"text"});
    // There is no asset table for this level, so the three labels of that search are logged,
    // joined by commas, while the text still loads.
    EXPECT_TRUE(log().Contains(LogType::Log, "LocalizationAssets,level1,Runtime"));

    LocalizationRegistry::Clear();
    // Nothing matches this key, but completion still runs once. With the registry empty, Localize
    // gives back the key "line" itself.
    EXPECT_EQ(LoadAll("level9"), std::vector<std::string>{"line"});
    EXPECT_TRUE(log().Contains(LogType::Log, "LocalizationText,level9,Runtime"));
}

}  // namespace
}  // namespace corvane::testing
