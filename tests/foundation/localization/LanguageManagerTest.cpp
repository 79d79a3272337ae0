/*
 * Follows a language code from detection to loaded text. A settings asset found in the resources
 * folder points to a detector; when a provider component starts, the detected code goes through
 * the settings to LanguageManager, which has the provider load that language's tables into the
 * static LocalizationRegistry. Tests therefore set the system or store language first, add the
 * settings next and start the provider last. Results are read back with Localize, which returns
 * the key itself when no text is loaded, and with a recorder on LanguageChanged.
 */
#include "foundation/localization/LanguageManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/localization/LanguageCodes.h"
#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/localization/LocalizationSettings.h"
#include "foundation/localization/SteamLanguageSelector.h"
#include "foundation/localization/TableLocalizationProvider.h"
#include "foundation/store/SteamSession.h"
#include "platform/content/ContentCatalog.h"
#include "platform/core/Errors.h"
#include "platform/store/StoreClient.h"
#include "platform/store/StoreTestView.h"
#include "platform/system/Application.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

// StartProvider makes tables for these codes only. A language that is loaded in a test has to be
// listed here, or the provider finds no table and throws KeyNotFoundError.
constexpr const char* kAllCodes[] = {LanguageCodes::EnglishCode, LanguageCodes::FrenchCode, LanguageCodes::ItalianCode,
                                     LanguageCodes::GermanCode, LanguageCodes::SpanishCode};

// A settings asset in the resources folder and a provider whose tables greet in each language; each language
// also has a key of its own, so leftovers of an earlier language show.
class LanguageManagerTest : public EngineFixture {
protected:
    // The detector type decides where the language comes from: the default asks the system,
    // SteamLanguageSelector asks the store first. Call this before StartProvider, because the
    // settings asset is looked up while the provider starts.
    template <class Detector = SystemLanguageDetector>
    Ref<LocalizationSettings> AddSettings() {
        auto& catalog = ContentCatalog::Current();
        auto map = catalog.AddAsset("language map", std::make_unique<SystemLanguageMap>("Map"));
        auto detector = catalog.AddAsset("detector", std::make_unique<Detector>("Detector"));
        detector->map = map;
        auto settings = catalog.AddResource(std::string(LocalizationSettings::kResourcesPath) + "/Settings",
                                            std::make_unique<LocalizationSettings>("Settings"));
        settings->detector = detector;
        return settings;
    }

    // The Tick at the end lets the new component start, so on return the detection has run and the
    // language is loaded, provided that a settings asset was there to find.
    Ref<TableLocalizationProvider> StartProvider() {
        auto provider = MakeComponent<TableLocalizationProvider>("Languages");
        std::vector<std::string> codes;
        std::vector<Ref<LocalizationTable>> texts;
        std::vector<Ref<LocalizedAssetTable>> assets;
        for (const char* code : kAllCodes) {
            auto table = ScriptableObject::CreateInstance<LocalizationTable>(std::string("texts ") + code);
            // Keys and values pair up by position. For "de" this gives greeting = "hello de" and
            // only.de = "de", so Localize("only.de") returns "de" while German is loaded and
            // "only.de" once it is gone.
            table->Keys() = {"greeting", std::string("only.") + code};
            table->Values() = {std::string("hello ") + code, code};
            codes.push_back(code);
            texts.push_back(table);
            // The asset tables stay empty but must exist, since loading a language with no asset
            // table throws after its texts are already in.
            assets.push_back(ScriptableObject::CreateInstance<LocalizedAssetTable>(std::string("assets ") + code));
        }
        provider->textTables = LanguageTextTables(codes, texts);
        provider->assetTables = LanguageAssetTables(codes, assets);
        Tick();
        return provider;
    }

    // The recorder is built with the fixture, before a provider can start, so the event of the
    // very first load is counted too.
    EventRecorder<> languageChanged{LanguageManager::LanguageChanged};
};

TEST_F(LanguageManagerTest, StartLoadsTheSystemLanguage) {
    Application::SetSystemLanguage(SystemLanguage::German);
    AddSettings();
    // Adding the settings detects nothing by itself; the code stays empty until a provider starts.
    EXPECT_EQ(LanguageManager::CurrentLanguage(), "");
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello de");
    EXPECT_EQ(LanguageManager::CurrentLanguage(), LanguageCodes::GermanCode);
    // The state is 1 after a completed load; the test without a settings asset sees it stay at 0.
    EXPECT_EQ(LanguageManager::State(), 1);
    EXPECT_EQ(languageChanged.Count(), 1u);
}

TEST_F(LanguageManagerTest, SystemLanguageWithoutACodeLoadsTheDefault) {
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    AddSettings();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello en");
}

TEST_F(LanguageManagerTest, StoreLanguageIsUsedWhenTheStoreIsUp) {
    Application::SetSystemLanguage(SystemLanguage::French);
    // The system and the store name different languages on purpose, so the greeting shows which
    // source won. The store reports a word such as "spanish", which ends up as the code "es".
    StoreTestView::SetLanguage("spanish");
    AddSettings<SteamLanguageSelector>();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello es");
    EXPECT_EQ(languageChanged.Count(), 1u);
}

TEST_F(LanguageManagerTest, StoreLanguageWithoutACodeLoadsTheDefault) {
    Application::SetSystemLanguage(SystemLanguage::French);
    // A store language without a code falls to the default of the settings and not to the system
    // language, which would have given "hello fr".
    StoreTestView::SetLanguage("japanese");
    AddSettings<SteamLanguageSelector>();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello en");
}

TEST_F(LanguageManagerTest, StoreLanguageItalianLoadsItalian) {
    Application::SetSystemLanguage(SystemLanguage::French);
    StoreTestView::SetLanguage("italian");
    AddSettings<SteamLanguageSelector>();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello it");
}

TEST_F(LanguageManagerTest, StoreLanguageFollowsTheSystemLanguageWhenTheStoreComesUpLater) {
    Application::SetSystemLanguage(SystemLanguage::French);
    // With the store down at the start, the selector falls back to the system language.
    StoreTestView::SetInitResult(false);
    AddSettings<SteamLanguageSelector>();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello fr");
    ASSERT_EQ(languageChanged.Count(), 1u);

    StoreTestView::SetInitResult(true);
    ASSERT_TRUE(StoreClient::Init());
    StoreTestView::SetLanguage("english");
    // The store is up and has its language before this event is raised, because the raise is what
    // makes the selector report a language a second time.
    SteamSession::ApiReady.Raise();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello en");
    // Getting the key back proves that the French texts were cleared before English was loaded,
    // not just covered by it.
    EXPECT_EQ(LocalizationRegistry::Localize("only.fr"), "only.fr");
    EXPECT_EQ(languageChanged.Count(), 2u);
    EXPECT_EQ(LanguageManager::CurrentLanguage(), LanguageCodes::EnglishCode);
}

TEST_F(LanguageManagerTest, SettingTheLoadedLanguageAgainChangesNothing) {
    Application::SetSystemLanguage(SystemLanguage::Italian);
    AddSettings();
    StartProvider();
    // This text belongs to no language table, so it works as a marker: it survives as long as
    // nothing is reloaded and vanishes when a language change clears the registry.
    auto extra = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>("extra");
    extra->Keys() = {"extra"};
    extra->Values() = {"kept"};
    LocalizationRegistry::MergeTable(extra);

    // A code equal to the current one ends early, with no clearing, no load and no event.
    LanguageManager::SetLanguage(LanguageCodes::ItalianCode);
    EXPECT_EQ(LocalizationRegistry::Localize("extra"), "kept");
    EXPECT_EQ(languageChanged.Count(), 1u);

    LanguageManager::SetLanguage(LanguageCodes::GermanCode);
    EXPECT_EQ(LocalizationRegistry::Localize("extra"), "extra");
    EXPECT_EQ(LocalizationRegistry::Localize("only.it"), "only.it");
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello de");
    EXPECT_EQ(languageChanged.Count(), 2u);
}

TEST_F(LanguageManagerTest, SetLanguageWithoutAProviderFailsWithoutTakingTheCode) {
    // The code must stay empty after the failure. If "fr" were kept, the later detection of French
    // would look like a repeat and load nothing.
    EXPECT_THROW(LanguageManager::SetLanguage(LanguageCodes::FrenchCode), NullReferenceError);
    EXPECT_EQ(LanguageManager::CurrentLanguage(), "");

    // Detection reports the failed code again once a provider exists, and now it loads.
    Application::SetSystemLanguage(SystemLanguage::French);
    AddSettings();
    StartProvider();
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello fr");
    EXPECT_EQ(languageChanged.Count(), 1u);
}

TEST_F(LanguageManagerTest, MissingSettingsAssetFailsTheStart) {
    EXPECT_THROW(LocalizationSettings::Find(), IndexOutOfRangeError);
    // The lookup also fails inside the provider's start, but that error does not leave
    // StartProvider; it shows only as a state still at 0 and no event.
    StartProvider();
    EXPECT_EQ(LanguageManager::State(), 0);
    EXPECT_EQ(languageChanged.Count(), 0u);
}

TEST_F(LanguageManagerTest, DetectionRunsOncePerSettingsAssetAndALaterManagerBecomesTheProvider) {
    Application::SetSystemLanguage(SystemLanguage::Spanish);
    AddSettings();
    auto first = StartProvider();
    // The second start takes over as provider without detecting again, so the event count stays at
    // 1.
    auto second = StartProvider();
    EXPECT_EQ(languageChanged.Count(), 1u);

    // Loads now go through the second manager: the first one's tables no longer matter.
    first->textTables = LanguageTextTables();
    LanguageManager::SetLanguage(LanguageCodes::GermanCode);
    EXPECT_EQ(LocalizationRegistry::Localize("greeting"), "hello de");
}

TEST_F(LanguageManagerTest, DetectedCodesOutsideTheSupportedListBecomeTheDefault) {
    auto settings = AddSettings();
    // A default other than English makes the fallback visible as "de" and shows that it is read
    // from the settings.
    settings->defaultLanguage = LanguageCodes::GermanCode;
    std::vector<std::string> raised;
    settings->OnDetected(LanguageCodes::FrenchCode);  // no listener: nothing
    settings->Initialized.Add(static_cast<const void*>(&raised),
                              [&raised](std::string code) { raised.push_back(code); });
    // Only "fr" passes unchanged. "jp" is not in the supported list, an empty code counts as
    // unsupported, and "FR" fails because the comparison is case-sensitive, so these three are
    // raised as "de".
    for (const char* code : {"fr", "jp", "", "FR"}) {
        settings->OnDetected(code);
    }
    EXPECT_EQ(raised, (std::vector<std::string>{"fr", "de", "de", "de"}));
}

}  // namespace
}  // namespace corvane::testing
