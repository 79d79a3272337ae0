/*
 * Checks how the provider loads a single language into the registry. It loads the text table first
 * and the asset table second, then calls the callback it was given. A missing table throws
 * KeyNotFoundError, which skips the callback but does not undo what was loaded before it.
 */
#include "foundation/localization/TableLocalizationProvider.h"

#include <gtest/gtest.h>

#include "foundation/localization/LanguageCodes.h"
#include "foundation/localization/LocalizationRegistry.h"
#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class Track : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

// French has a text and an asset table; German only a text table.
class TableLocalizationProviderTest : public EngineFixture {
protected:
    void SetUp() override {
        provider = MakeComponent<TableLocalizationProvider>("Languages");
        auto french = ScriptableObject::CreateInstance<LocalizationTable>("fr");
        french->Keys() = {"menu.play", "menu.quit"};
        french->Values() = {"Jouer", "Quitter"};
        auto german = ScriptableObject::CreateInstance<LocalizationTable>("de");
        german->Keys() = {"menu.play"};
        german->Values() = {"Spielen"};
        track = ScriptableObject::CreateInstance<Track>("voice fr");
        auto frenchAssets = ScriptableObject::CreateInstance<LocalizedAssetTable>("fr assets");
        frenchAssets->Keys() = {"voice.intro"};
        // The table holds plain Object references, so the track is converted here; Get<Track>
        // recovers its type later.
        frenchAssets->Values() = {Ref<Object>(track)};
        provider->textTables =
            LanguageTextTables({LanguageCodes::FrenchCode, LanguageCodes::GermanCode}, {french, german});
        provider->assetTables = LanguageAssetTables({LanguageCodes::FrenchCode}, {frenchAssets});
        // The registry is static, so it is emptied to start each test without earlier texts. This
        // raises no event and leaves the recorder at zero.
        LocalizationRegistry::Clear();
    }

    Ref<TableLocalizationProvider> provider;
    Ref<Track> track;
    EventRecorder<> changed{LocalizationRegistry::Changed};
    int done = 0;
    // The callback captures the fixture, so tests read the number of completed loads from done.
    std::function<void()> countDone = [this] { ++done; };
};

TEST_F(TableLocalizationProviderTest, LoadsTheTextAndAssetTableOfTheLanguage) {
    provider->LoadLanguage(LanguageCodes::FrenchCode, countDone);
    EXPECT_EQ(LocalizationRegistry::Localize("menu.play"), "Jouer");
    EXPECT_EQ(LocalizationRegistry::Localize("menu.quit"), "Quitter");
    EXPECT_EQ(LocalizationRegistry::Get<Track>("voice.intro"), track);
    // One event comes from the text table and one from the asset table, so listeners refresh twice
    // per language.
    EXPECT_EQ(changed.Count(), 2u);
    EXPECT_EQ(done, 1);
}

TEST_F(TableLocalizationProviderTest, MissingTablesRaiseAndSkipDone) {
    // Spanish has no text table, so the load fails before the registry is touched.
    EXPECT_THROW(provider->LoadLanguage(LanguageCodes::SpanishCode, countDone), KeyNotFoundError);
    EXPECT_EQ(changed.Count(), 0u);

    // German gets past the texts and fails on the assets. "Spielen" stays loaded and its event has
    // been raised, but done remains 0, so a caller must not take loaded texts as a sign of
    // success.
    EXPECT_THROW(provider->LoadLanguage(LanguageCodes::GermanCode, countDone), KeyNotFoundError);
    EXPECT_EQ(LocalizationRegistry::Localize("menu.play"), "Spielen");
    EXPECT_EQ(changed.Count(), 1u);
    EXPECT_EQ(done, 0);
}

}  // namespace
}  // namespace corvane::testing
