/*
 * Checks how components keep what they show in step with the registry. When enabled, a component
 * looks up its key and writes the result to its target; it then repeats this whenever the registry
 * raises Changed, until it is disabled. Texts may be formatted with arguments, using the current
 * culture. The last test runs the same cycle for an asset through the generic base class.
 */
#include "foundation/localization/LocalizedText.h"

#include <gtest/gtest.h>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/localization/LocalizedComponent.h"
#include "platform/core/ScriptableObject.h"
#include "platform/system/CultureInfo.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class LocalizedTextTest : public EngineFixture {
protected:
    // Clear has to come first, because a load keeps existing entries: a second "title" would be
    // dropped with a warning. Clear raises no event, so enabled components refresh once, on the
    // load, and never see an empty registry.
    static void LoadLanguage(std::vector<std::string> keys, std::vector<std::string> values) {
        auto table = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>("texts");
        table->Keys() = std::move(keys);
        table->Values() = std::move(values);
        LocalizationRegistry::Clear();
        LocalizationRegistry::LoadTable(table);
    }

    // The text component exists before the localised text is enabled, as in a scene.
    Ref<LocalizedText> MakeLocalized(const std::string& key) {
        auto object = MakeObject("Label");
        // Components added to an inactive object are not enabled yet. The label and the key are
        // therefore in place when SetActive(true) triggers the first lookup.
        object->SetActive(false);
        auto label = object->AddComponent<TextMeshProUGUI>();
        auto localized = object->AddComponent<LocalizedText>();
        localized->text = label;
        localized->Key = key;
        object->SetActive(true);
        return localized;
    }
};

TEST_F(LocalizedTextTest, LocalizeFormatFillsThePlaceholdersUnderTheCurrentCulture) {
    LoadLanguage({"progress", "broken"}, {"Level {0} of {1:F1}", "Level {1}"});
    EXPECT_EQ(LocalizationRegistry::LocalizeFormat("progress", 3, 12.5), "Level 3 of 12.5");
    // The culture is read at each call: the same 12.5 under F1 now prints as "12,5".
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(LocalizationRegistry::LocalizeFormat("progress", 3, 12.5), "Level 3 of 12,5");
    // A missing key formats the key itself.
    EXPECT_EQ(LocalizationRegistry::LocalizeFormat("no {0}", "key"), "no key");
    // The text asks for argument 1, but a single argument fills only index 0.
    EXPECT_THROW(LocalizationRegistry::LocalizeFormat("broken", 1), FormatError);
}

TEST_F(LocalizedTextTest, ShowsTheTextOnEnableAndFollowsLanguageChanges) {
    LoadLanguage({"title"}, {"Corvane"});
    auto localized = MakeLocalized("title");
    EXPECT_EQ(localized->text->text(), "Corvane");

    // Nothing calls Refresh here; the Changed event of the load is enough.
    LoadLanguage({"title"}, {"Corvane (fr)"});
    EXPECT_EQ(localized->text->text(), "Corvane (fr)");
}

TEST_F(LocalizedTextTest, DisabledTextCatchesUpWhenEnabledAgain) {
    LoadLanguage({"title"}, {"English"});
    auto localized = MakeLocalized("title");
    // A disabled component misses the change and keeps its old text; enabling it reads the
    // registry again.
    localized->SetEnabled(false);
    LoadLanguage({"title"}, {"Deutsch"});
    EXPECT_EQ(localized->text->text(), "English");

    localized->SetEnabled(true);
    EXPECT_EQ(localized->text->text(), "Deutsch");
}

TEST_F(LocalizedTextTest, ArgumentsFormatTheTextUntilRemoved) {
    LoadLanguage({"level", "best"}, {"Level {0}", "Best {0:N0} of {1}"});
    auto localized = MakeLocalized("level");
    // Without arguments the text is not formatted at all, so the braces show as they are.
    EXPECT_EQ(localized->text->text(), "Level {0}");

    localized->SetArguments(std::vector<FormatArg>{7});
    EXPECT_EQ(localized->text->text(), "Level 7");
    // Key and arguments change together and are shown at once. N0 groups the thousands, turning
    // 12000 into "12,000".
    localized->SetKey("best", std::vector<FormatArg>{12000, "many"});
    EXPECT_EQ(localized->text->text(), "Best 12,000 of many");
    localized->SetArguments(std::nullopt);
    EXPECT_EQ(localized->text->text(), "Best {0:N0} of {1}");
}

TEST_F(LocalizedTextTest, MalformedTableTextIsAFormatError) {
    // The unclosed brace does no harm while the text is shown raw; it fails only once arguments
    // make it a format string.
    LoadLanguage({"level"}, {"Level {0"});
    auto localized = MakeLocalized("level");
    EXPECT_THROW(localized->SetArguments(std::vector<FormatArg>{1}), FormatError);
}

TEST_F(LocalizedTextTest, AssigningTheKeyOnlyStoresIt) {
    LoadLanguage({"a", "b"}, {"A", "B"});
    auto localized = MakeLocalized("a");
    // Key is a plain field, so a write to it triggers no lookup; SetKey is the call that also
    // updates the label.
    localized->Key = "b";
    EXPECT_EQ(localized->text->text(), "A");
    localized->Refresh();
    EXPECT_EQ(localized->text->text(), "B");
}

TEST_F(LocalizedTextTest, WithoutATextComponentOrWhenInactiveNothingIsWritten) {
    LoadLanguage({"a"}, {"A"});
    // This component has a key but no label to write to, and Refresh has to return quietly.
    auto unset = MakeComponent<LocalizedText>("Unset");
    unset->Key = "a";
    unset->Refresh();

    auto localized = MakeLocalized("a");
    localized->gameObject()->SetActive(false);
    // An unknown key would be shown as "missing", so a label still reading "A" proves that the
    // inactive component wrote nothing.
    localized->Key = "missing";
    localized->Refresh();
    EXPECT_EQ(localized->text->text(), "A");
}

class Clip : public ScriptableObject {
public:
    using ScriptableObject::ScriptableObject;
};

class ClipHolder : public Behaviour {
public:
    Ref<Clip> clip;
    int applied = 0;
};

// The base class does the lookup and the listening; a subclass supplies the key and says what to
// do with the asset. Apply can receive an empty reference when the key has no asset.
class LocalizedClip : public LocalizedComponent<ClipHolder, Clip> {
protected:
    std::string GetKey() const override { return "vo_intro"; }
    void Apply(const Ref<Clip>& value) override {
        target->clip = value;
        ++target->applied;
    }
};

TEST_F(LocalizedTextTest, LocalizedComponentHandsTheAssetToItsTarget) {
    auto english = ScriptableObject::CreateInstance<Clip>("intro en");
    auto french = ScriptableObject::CreateInstance<Clip>("intro fr");
    auto load = [](const Ref<Clip>& clip) {
        auto table = ScriptableObject::CreateInstance<LocalizationRegistry::AssetTable<Clip>>("assets");
        table->Add("vo_intro", clip);
        LocalizationRegistry::Clear();
        LocalizationRegistry::LoadAssetTable<Clip>(table);
    };
    load(english);

    auto object = MakeObject("Voice");
    object->SetActive(false);
    auto holder = object->AddComponent<ClipHolder>();
    object->AddComponent<LocalizedClip>()->target = holder;
    object->SetActive(true);
    EXPECT_EQ(holder->clip, english);

    load(french);
    EXPECT_EQ(holder->clip, french);
    // Clearing raises nothing, so the event is raised by hand to make the component look again.
    // The three calls of Apply are the enable, the French load and this one, which passes an empty
    // reference.
    LocalizationRegistry::ClearAssets();
    LocalizationRegistry::Changed.Raise();
    EXPECT_FALSE(holder->clip);
    EXPECT_EQ(holder->applied, 3);
}

}  // namespace
}  // namespace corvane::testing
