/*
 * Checks the lists a settings menu can offer: option assets, display resolutions and a two-state
 * switch. Each list gives a count, a name per index, a default index and a setting record per
 * index, and applying a record either publishes it through SettingsHub or changes the engine
 * directly. OptionList and ResolutionList settle their entries on first use, so a test prepares
 * the platform, the display and the fields before it asks for a count or a name. The tests also
 * cover indices out of range, empty entries and defaults that are missing.
 */
#include "foundation/settings/OptionList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/settings/FontOption.h"
#include "foundation/settings/FullscreenModeChoice.h"
#include "foundation/settings/FullscreenModeOption.h"
#include "foundation/settings/IntOption.h"
#include "foundation/settings/ResolutionList.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/settings/SubtitleStyleOption.h"
#include "foundation/settings/SubtitleStyleSetting.h"
#include "foundation/settings/ToggleOption.h"
#include "foundation/settings/TwoStateOptionList.h"
#include "foundation/settings/VSyncOption.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/Shader.h"
#include "platform/system/Application.h"
#include "platform/system/CultureInfo.h"
#include "platform/system/QualitySettings.h"
#include "platform/system/Screen.h"
#include "platform/ui/TMP_FontAsset.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class OptionListTest : public EngineFixture {
protected:
    template <class T>
    static Ref<T> MakeOption(const std::string& name) {
        auto option = ScriptableObject::CreateInstance<T>();
        option->Name = name;
        return option;
    }

    static Ref<FullscreenModeChoice> ModeChoice(FullScreenMode mode, const std::string& name) {
        auto choice = MakeOption<FullscreenModeChoice>(name);
        choice->mode = mode;
        return choice;
    }

    // The four screen modes in the engine's order; fullscreen window is the default.
    Ref<OptionList> ScreenModeList() {
        auto list = MakeComponent<OptionList>("ScreenModes");
        const std::vector<std::pair<FullScreenMode, const char*>> modes{
            {FullScreenMode::ExclusiveFullScreen, "mode.exclusive"},
            {FullScreenMode::FullScreenWindow, "mode.borderless"},
            {FullScreenMode::MaximizedWindow, "mode.maximized"},
            {FullScreenMode::Windowed, "mode.windowed"},
        };
        for (const auto& [mode, name] : modes) {
            list->options.push_back(ModeChoice(mode, name));
        }
        // The default is held as a reference to the option and not as an index, so its index can
        // move when the filter drops an entry before it.
        list->defaultOption = list->options[1];
        return list;
    }

    // Calls Count before any name, which is also what triggers the one-time filtering of an
    // OptionList. Going through the interface lets the same helper read the other kinds of list.
    static std::vector<std::string> Names(IOptionList& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.Count(); ++i) {
            names.push_back(list.GetName(i));
        }
        return names;
    }

    struct Counter {
        int calls = 0;
        void Notify() { ++calls; }
    };

    // Subscriptions store the address of this counter, so it is a fixture member and not a local
    // of the test.
    Counter listener;
};

TEST_F(OptionListTest, ScreenModesTheRunningPlayerCannotApplyAreDroppedOnFirstUse) {
    struct Case {
        RuntimePlatform platform;
        std::vector<std::string> names;
        int defaultIndex;
    };
    // The default is the borderless mode, at index 1 of the unfiltered four. Windows drops the
    // maximized mode behind it, so the index stays 1. macOS and Linux drop the exclusive mode in
    // front of it, so the index becomes 0.
    const std::vector<Case> cases{
        {RuntimePlatform::WindowsPlayer, {"mode.exclusive", "mode.borderless", "mode.windowed"}, 1},
        {RuntimePlatform::OSXPlayer, {"mode.borderless", "mode.maximized", "mode.windowed"}, 0},
        {RuntimePlatform::LinuxPlayer, {"mode.borderless", "mode.windowed"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        Application::SetPlatform(c.platform);
        auto list = ScreenModeList();
        // This is the first use of the list, so it has to happen while the platform of the case is
        // still set.
        EXPECT_EQ(Names(*list), c.names);
        EXPECT_EQ(list->DefaultIndex(), c.defaultIndex);
        // Filtering happens once: the list does not change when the platform does.
        Application::SetPlatform(RuntimePlatform::OSXEditor);
        EXPECT_EQ(list->Count(), static_cast<int>(c.names.size()));
    }
}

TEST_F(OptionListTest, ADefaultOptionDroppedByTheFilterHasNoIndex) {
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    auto list = ScreenModeList();
    // Points the default at the exclusive mode, which the Linux player drops. The option still
    // exists but is no longer in the list, hence -1.
    list->defaultOption = list->options[0];
    EXPECT_EQ(list->DefaultIndex(), -1);

    // An unset default is a setup error and throws, unlike a default that was merely filtered out.
    list->defaultOption = {};
    EXPECT_THROW(list->DefaultIndex(), NullReferenceError);
}

TEST_F(OptionListTest, NamesAreLocalisedAndEachGetOptionMakesAFreshRecord) {
    auto table = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>("texts");
    // Only "size.large" gets a text. The name "size.small" has none and comes back as the key
    // itself.
    table->Add("size.large", "Large");
    LocalizationRegistry::LoadTable(table);

    auto list = MakeComponent<OptionList>("Sizes");
    auto small = MakeOption<IntOption>("size.small");
    small->value = 24;
    auto large = MakeOption<IntOption>("size.large");
    large->value = 40;
    list->options = {small, large};
    list->defaultOption = large;

    EXPECT_EQ(Names(*list), (std::vector<std::string>{"size.small", "Large"}));
    const auto first = std::dynamic_pointer_cast<const Setting<int>>(list->GetOption(1));
    const auto second = std::dynamic_pointer_cast<const Setting<int>>(list->GetOption(1));
    // The cast gives null if the record holds another type, so this stops the test before the
    // pointers are used.
    ASSERT_TRUE(first && second);
    // Compares the pointers and not the values: two calls give two separate records with the same
    // content.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Key(), SettingKeys::SubtitleSizeKey);
    EXPECT_EQ(first->Value, 40);
    EXPECT_EQ(second->Value, 40);
}

TEST_F(OptionListTest, IndicesOutsideAListAndEmptyEntriesAreErrors) {
    auto list = MakeComponent<OptionList>("Sizes");
    list->options = {MakeOption<IntOption>("size.small")};
    // The list has one entry, so 0 is the only valid index and these two lie just outside it on
    // either side.
    for (int index : {-1, 1}) {
        EXPECT_THROW(list->GetOption(index), ArgumentOutOfRangeError);
        EXPECT_THROW(list->GetName(index), ArgumentOutOfRangeError);
    }

    auto broken = MakeComponent<OptionList>("Broken");
    broken->options = {MakeOption<IntOption>("size.small"), {}};
    // The empty entry already fails when the entries are first counted, even though its own index
    // was not asked for.
    EXPECT_THROW(broken->Count(), NullReferenceError);
}

TEST_F(OptionListTest, EachOptionAssetMakesItsRecordUnderItsKey) {
    // This option takes its key from the asset, so one class can serve many settings. The other
    // toggles in the table are given no key here and are expected to know their own.
    auto invertY = MakeOption<KeyedToggleOption>("invert.y");
    invertY->key = SettingKeys::InvertYKey;
    invertY->value = true;
    const std::vector<std::pair<Ref<ToggleOption>, const char*>> toggles{
        {MakeOption<AimAssistOption>("a"), SettingKeys::AimAssistKey},
        {MakeOption<SubtitleBackgroundOption>("b"), SettingKeys::SubtitleBackgroundKey},
        {MakeOption<SubtitlesShownOption>("c"), SettingKeys::SubtitlesShownKey},
        {MakeOption<UpperCaseOption>("d"), SettingKeys::UpperCaseKey},
        {invertY, SettingKeys::InvertYKey},
    };
    for (const auto& [option, key] : toggles) {
        const auto record = std::dynamic_pointer_cast<const Setting<bool>>(option->CreateSetting());
        ASSERT_TRUE(record) << key;
        EXPECT_EQ(record->Key(), key);
        // Compared with the option's own value, so the check doesn't depend on what a fresh asset
        // holds. For the inverted Y axis it was set to true above.
        EXPECT_EQ(record->Value, option->value) << key;
    }

    auto fontOption = MakeOption<FontOption>("font");
    fontOption->font = TMP_FontAsset::Create("Readable");
    const auto font = std::dynamic_pointer_cast<const Setting<Ref<TMP_FontAsset>>>(fontOption->CreateSetting());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->Key(), SettingKeys::FontKey);
    EXPECT_EQ(font->Value, fontOption->font);

    const auto mode = std::dynamic_pointer_cast<const FullscreenModeOption>(
        ModeChoice(FullScreenMode::Windowed, "windowed")->CreateSetting());
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->Key(), SettingKeys::FullscreenModeKey);
    EXPECT_EQ(mode->mode(), FullScreenMode::Windowed);
}

TEST_F(OptionListTest, HubRecordsPublishWhenAppliedAndDisplayRecordsDriveTheEngineInstead) {
    SettingsHub::Subscribe(SettingKeys::AimAssistKey, {&listener, &Counter::Notify});
    // The same counter listens to both keys, so a publication of the screen mode would raise it
    // past the single call expected from aim assist.
    SettingsHub::Subscribe(SettingKeys::FullscreenModeKey, {&listener, &Counter::Notify});
    auto aimAssist = MakeOption<AimAssistOption>("aim");
    aimAssist->value = false;

    aimAssist->CreateSetting()->Apply();
    std::shared_ptr<const Setting<bool>> published;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::AimAssistKey, published));
    EXPECT_FALSE(published->Value);
    EXPECT_EQ(listener.calls, 1);

    // Starts from a mode other than the one applied, so that the change to windowed can be seen.
    Screen::SetFullScreenMode(FullScreenMode::FullScreenWindow);
    ModeChoice(FullScreenMode::Windowed, "windowed")->CreateSetting()->Apply();
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
    std::shared_ptr<const FullscreenModeOption> mode;
    // The screen mode went straight to the engine: the hub holds no record for it, and the counter
    // stays at 1.
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::FullscreenModeKey, mode));
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(OptionListTest, SubtitleStyleRecordsPairEachFontWithItsMaterial) {
    auto serif = TMP_FontAsset::Create("Serif");
    auto sans = TMP_FontAsset::Create("Sans");
    const auto shader = Shader::Create("Text");
    auto serifOutline = Material::Create(shader);
    auto sansOutline = Material::Create(shader);
    auto style = MakeOption<SubtitleStyleOption>("outline");
    // Fonts and materials are matched by position: sans is at index 1, so it gets the material at
    // index 1.
    style->fonts = {serif, sans};
    style->materials = {serifOutline, sansOutline};

    style->CreateSetting()->Apply();
    std::shared_ptr<const SubtitleStyleSetting> record;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SubtitleStyleKey, record));
    EXPECT_EQ(record->MaterialFor(sans), sansOutline);
    EXPECT_EQ(record->MaterialFor(serif), serifOutline);
    EXPECT_THROW(record->MaterialFor(TMP_FontAsset::Create("Unlisted")), ArgumentOutOfRangeError);

    // Two fonts but one material: sans is found at index 1, where there is no material, and the
    // lookup throws rather than returning nothing.
    const SubtitleStyleSetting unpaired("style", {serif, sans}, {serifOutline});
    EXPECT_THROW(unpaired.MaterialFor(sans), ArgumentOutOfRangeError);
}

TEST_F(OptionListTest, ResolutionsKeepTheFirstRefreshRateOfEachRunOfOneSize) {
    // The two 1280 x 720 entries differ only in refresh rate and stand next to each other, so they
    // become one entry with the first rate, 60. Two sizes remain, and the default is the last of
    // them, index 1.
    Screen::SetResolutions({
        {1280, 720, {60, 1}},
        {1280, 720, {144, 1}},
        {1920, 1080, {60, 1}},
    });
    auto list = MakeComponent<ResolutionList>("Resolutions");

    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->DefaultIndex(), 1);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"1280 x 720", "1920 x 1080"}));
    const auto first = std::dynamic_pointer_cast<const ResolutionOption>(list->GetOption(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Key(), SettingKeys::ResolutionKey);
    EXPECT_EQ(first->resolution().refreshRateRatio.numerator, 60u);
    // This list hands out the same record each time, whereas OptionList makes a new one per call.
    EXPECT_EQ(list->GetOption(0), first);
    EXPECT_THROW(list->GetName(2), ArgumentOutOfRangeError);

    // The list reads the display once.
    Screen::SetResolutions({{800, 600, {60, 1}}});
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(OptionListTest, ASizeListedAgainAfterAnotherIsKeptAgain) {
    // Entries are merged only with a direct neighbour of the same size. The second 1280 x 720
    // follows 1920 x 1080, so three entries remain, and a menu would show that name twice.
    Screen::SetResolutions({{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}, {1280, 720, {50, 1}}});
    auto list = MakeComponent<ResolutionList>("Resolutions");
    // Set before the first use, because the records carry the key of the list.
    list->key = "Display";
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"1280 x 720", "1920 x 1080", "1280 x 720"}));
    EXPECT_EQ(list->GetOption(2)->Key(), "Display");

    Screen::SetResolutions({});
    // A display without resolutions gives an empty list, whose default index is -1, so a caller
    // has to check it before using it as an index.
    EXPECT_EQ(MakeComponent<ResolutionList>("Empty")->DefaultIndex(), -1);
}

TEST_F(OptionListTest, ApplyingAResolutionKeepsTheScreenModeAndTheDisplaysRefreshRate) {
    Screen::SetResolutions({{1280, 720, {144, 1}}});
    // The screen runs windowed at 60 while the listed entry says 144. Applying that entry must
    // change the size alone, so the rate is still expected to be 60 afterwards.
    Screen::SetResolution(1920, 1080, FullScreenMode::Windowed, RefreshRate{60, 1});
    auto list = MakeComponent<ResolutionList>("Resolutions");

    list->GetOption(0)->Apply();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
    EXPECT_EQ(Screen::currentResolution().refreshRateRatio.numerator, 60u);
    std::shared_ptr<const ResolutionOption> published;
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::ResolutionKey, published));
}

TEST_F(OptionListTest, ResolutionNamesFollowTheCurrentCulture) {
    // German groups thousands with a point, so a grouped number would read 3.840. The expected
    // name shows that the sizes are written without grouping in this culture.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    const ResolutionOption option("Resolution", Resolution{3840, 2160, {}});
    EXPECT_EQ(option.Name(), "3840 x 2160");
}

TEST_F(OptionListTest, TheTwoStateListTurnsVerticalSyncOffOrOn) {
    // Index 0 is off and index 1 is on, and on is the default. The name keys have no text loaded,
    // so they come back unchanged.
    auto list = MakeComponent<TwoStateOptionList>("VSync");
    list->offNameKey = "vsync.off";
    list->onNameKey = "vsync.on";

    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->DefaultIndex(), 1);
    EXPECT_EQ(Names(*list), (std::vector<std::string>{"vsync.off", "vsync.on"}));
    EXPECT_THROW(list->GetName(2), ArgumentOutOfRangeError);
    EXPECT_THROW(list->GetName(-1), ArgumentOutOfRangeError);

    // Starts with vertical sync on, so that applying the off entry makes a visible change from 1
    // to 0.
    QualitySettings::SetVSyncCount(1);
    list->GetOption(0)->Apply();
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    list->GetOption(list->DefaultIndex())->Apply();
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    EXPECT_NE(list->GetOption(1), list->GetOption(1));
    std::shared_ptr<const VSyncOption> published;
    // These records drive the quality settings directly and leave nothing in the hub, like the
    // screen mode and the resolution.
    EXPECT_FALSE(SettingsHub::TryGet(SettingKeys::VSyncKey, published));
}

}  // namespace
}  // namespace corvane::testing
