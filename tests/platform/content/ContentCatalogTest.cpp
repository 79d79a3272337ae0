/*
 * Checks how content is registered in the catalog and found again: typed asset loads by key or
 * label under three merge modes, location queries, prefabs, and path-based resource loads. The
 * fixture's constructor registers four assets in the current catalog, and the tests read that
 * state or add to it. Asset and location loads hand back a handle that is read only after Tick(),
 * while Resources::LoadAll returns its list directly and needs no frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/content/Addressables.h"
#include "platform/content/ContentCatalog.h"
#include "platform/content/Resources.h"
#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Table : public ScriptableObject {
public:
    explicit Table(std::string name) : ScriptableObject(std::move(name)) {}
};
class Settings : public ScriptableObject {
public:
    explicit Settings(std::string name) : ScriptableObject(std::move(name)) {}
};

// Keeps the order of the results, so one comparison checks both which assets came back and in what
// order. Each Ref is dereferenced and must be live.
template <class T>
std::vector<std::string> Names(const std::vector<Ref<T>>& assets) {
    std::vector<std::string> names;
    for (const auto& asset : assets) {
        names.push_back(asset->name());
    }
    return names;
}

class ContentCatalogTest : public EngineFixture {
protected:
    // The labels overlap on purpose: "settings" carries the same two labels as "texts-fr", so only
    // the requested type can tell them apart. Registration order shows up in the expected lists.
    ContentCatalogTest() {
        auto& catalog = ContentCatalog::Current();
        catalog.AddAsset("texts-fr", std::make_unique<Table>("texts fr"), {"tables", "fr"});
        catalog.AddAsset("texts-de", std::make_unique<Table>("texts de"), {"tables", "de"});
        catalog.AddAsset("assets-fr", std::make_unique<Table>("assets fr"), {"fr"});
        catalog.AddAsset("settings", std::make_unique<Settings>("settings"), {"tables", "fr"});
    }

    // Returns the names in the order the per-asset callback saw them. The callback writes to the
    // local `seen` by reference, so the load has to finish in the Tick() below, before this
    // returns.
    template <class T>
    std::vector<std::string> LoadNames(const std::vector<std::string>& keys, MergeMode mode) {
        std::vector<std::string> seen;
        auto handle = Addressables::LoadAssetsAsync<T>(
            keys, [&seen](const Ref<T>& asset) { seen.push_back(asset->name()); }, mode);
        Tick();
        EXPECT_EQ(Names(handle.Result()), seen);  // the callback saw each result, in order
        return seen;
    }
};

TEST_F(ContentCatalogTest, KeysAndLabelsSelectTypedAssetsUnderTheMergeMode) {
    using Names = std::vector<std::string>;
    // Two assets carry both labels, and the Table type drops "settings".
    EXPECT_EQ(LoadNames<Table>({"tables", "fr"}, MergeMode::Intersection), (Names{"texts fr"}));
    // Results follow the order of the keys, then registration order within a key: "de" gives texts
    // de, then "fr" gives texts fr and assets fr.
    EXPECT_EQ(LoadNames<Table>({"de", "fr"}, MergeMode::Union), (Names{"texts de", "texts fr", "assets fr"}));
    // "it" matches nothing, so "fr" is the first key that does, and "de" is left out.
    EXPECT_EQ(LoadNames<Table>({"it", "fr", "de"}, MergeMode::UseFirst), (Names{"texts fr", "assets fr"}));
    EXPECT_EQ(LoadNames<Settings>({"tables", "fr"}, MergeMode::Intersection), (Names{"settings"}));
    // A primary key selects just like a label, and asking for the base type accepts a derived
    // asset.
    EXPECT_EQ(LoadNames<ScriptableObject>({"texts-de"}, MergeMode::Union), (Names{"texts de"}));
}

TEST_F(ContentCatalogTest, LocationQueriesMayFindNothingWhileAssetLoadsThenFail) {
    auto none = Addressables::LoadResourceLocationsAsync<Table>({"tables", "it"}, MergeMode::Intersection);
    auto some = Addressables::LoadResourceLocationsAsync<Table>({"tables", "fr"}, MergeMode::Intersection);
    // The same keys as the query for `none`, but here an empty match is a failure.
    auto assets = Addressables::LoadAssetsAsync<Table>({"tables", "it"}, nullptr, MergeMode::Intersection);
    auto single = Addressables::LoadAssetAsync<Settings>("texts-fr");  // the key exists, the type does not
    Tick();

    EXPECT_EQ(none.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(none.Result().empty());
    ASSERT_EQ(some.Result().size(), 1u);
    EXPECT_EQ(some.Result()[0].PrimaryKey(), "texts-fr");
    EXPECT_TRUE(some.Result()[0].ResourceType() == typeid(Table));
    EXPECT_EQ(assets.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(single.Status(), AsyncOperationStatus::Failed);
    // One for each failed asset load; the empty location query adds none.
    EXPECT_EQ(log().Count(LogType::Exception), 2);

    // Releasing makes the caller's own handle invalid, so its status and result are read above,
    // before this.
    Addressables::Release(none);
    EXPECT_FALSE(none.IsValid());
}

TEST_F(ContentCatalogTest, PrefabsAreAssetsAndRegistrationChecksItsInput) {
    auto& catalog = ContentCatalog::Current();
    const auto prefab = GameObject::CreatePrefab("Crate");
    catalog.AddPrefab("crate", prefab);
    auto handle = Addressables::LoadAssetAsync<GameObject>("crate");
    Tick();
    // The load hands back the registered prefab itself, not a new instance of it.
    EXPECT_TRUE(handle.Result() == prefab);

    // An object living in a scene is not a prefab and is refused.
    EXPECT_THROW(catalog.AddPrefab("scene object", MakeObject("Live")), ArgumentError);
    EXPECT_THROW(catalog.AddAsset("texts-fr", std::make_unique<Table>("again")), ArgumentError);
    // Scenes and assets share one set of keys: "crate" already belongs to the prefab.
    EXPECT_THROW(catalog.AddScene("crate", [](Scene) {}), ArgumentError);
    EXPECT_THROW(catalog.AddAsset("", std::make_unique<Table>("nameless")), ArgumentError);
    EXPECT_THROW(catalog.AddAsset("empty", Ref<Object>()), ArgumentNullError);
}

TEST_F(ContentCatalogTest, DestroyedAssetsAreNoLongerFound) {
    auto& catalog = ContentCatalog::Current();
    const auto made = ScriptableObject::CreateInstance<Table>("made");
    catalog.AddAsset("made", made, {"tables"});
    // Destroys the object behind the catalog's entry. The load below must leave it out and still
    // return the two live tables labelled "tables".
    Object::DestroyImmediate(made.Get());
    auto handle = Addressables::LoadAssetsAsync<Table>({"tables"}, nullptr, MergeMode::Union);
    Tick();
    EXPECT_EQ(Names(handle.Result()), (std::vector<std::string>{"texts fr", "texts de"}));
}

TEST_F(ContentCatalogTest, ResourcesLoadAllIsTypedAndInRegistrationOrder) {
    auto& catalog = ContentCatalog::Current();
    catalog.AddResource("Localization/Settings", std::make_unique<Settings>("main settings"));
    catalog.AddResource("Localization/Tables/French", std::make_unique<Table>("french"));
    catalog.AddResource("Localization/Spare", std::make_unique<Settings>("spare settings"));
    // Begins with the same letters as the "Localization" folder but lies outside it, so a plain
    // prefix match would wrongly bring in "elsewhere".
    catalog.AddResource("LocalizationOther/Settings", std::make_unique<Settings>("elsewhere"));

    EXPECT_EQ(Names(Resources::LoadAll<Settings>("Localization")),
              (std::vector<std::string>{"main settings", "spare settings"}));
    // A trailing slash makes no difference, and nested folders are searched too.
    EXPECT_EQ(Names(Resources::LoadAll<Table>("Localization/")), (std::vector<std::string>{"french"}));
    // The full path of a single resource selects that resource.
    EXPECT_EQ(Names(Resources::LoadAll<Settings>("Localization/Spare")), (std::vector<std::string>{"spare settings"}));
    // Counts the four resources added here; the four assets from the fixture are not resources.
    EXPECT_EQ(Resources::LoadAll<Object>("").size(), 4u);
    EXPECT_TRUE(Resources::LoadAll<Settings>("Missing").empty());
}

}  // namespace
}  // namespace corvane::testing
