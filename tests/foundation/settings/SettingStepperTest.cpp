/*
 * Steppers are built over option lists, and after each step the tests compare the current index,
 * the index saved under the stepper's key, the effect of the chosen option (a published record,
 * the screen or the quality settings) and the label text. Enabling a stepper in play mode already
 * selects and applies an option, so saved values, platform and screen state are put in place
 * before the stepper is made. An empty list, a saved index out of range and an option without a
 * record cover the edges.
 */
#include "foundation/settings/SettingStepper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/localization/LocalizationRegistry.h"
#include "foundation/settings/FieldOfViewSlider.h"
#include "foundation/settings/FullscreenModeChoice.h"
#include "foundation/settings/IntOption.h"
#include "foundation/settings/OptionList.h"
#include "foundation/settings/ResolutionList.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/settings/SettingsPage.h"
#include "foundation/settings/TwoStateOptionList.h"
#include "platform/core/ScriptableObject.h"
#include "platform/system/Application.h"
#include "platform/system/QualitySettings.h"
#include "platform/system/Screen.h"
#include "tests/foundation/settings/SettingControlFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SettingStepperTest : public SettingControlFixture {
protected:
    // Subtitle sizes small (24), medium (32, the default) and large (40).
    Ref<OptionList> SizeList() {
        auto list = MakeComponent<OptionList>("Sizes");
        for (const auto& [name, value] :
             std::vector<std::pair<std::string, int>>{{"size.small", 24}, {"size.medium", 32}, {"size.large", 40}}) {
            auto option = ScriptableObject::CreateInstance<IntOption>();
            option->Name = name;
            option->value = value;
            list->options.push_back(option);
        }
        // The default is the same object as the second entry, so the default index is 1. The
        // expected index 1 and size 32 in the tests below rest on this.
        list->defaultOption = list->options[1];
        return list;
    }

    // The list and the key are set inside the callback because the tests expect a finished
    // selection as soon as this returns, so both must be there when the stepper is enabled. A
    // parent is needed only where a page has to find the stepper below its root.
    Ref<SettingStepper> MakeStepper(const InterfaceRef<IOptionList>& list, const std::string& saveKey = "size",
                                    const Ref<GameObject>& parent = {}) {
        return MakeControl<SettingStepper>(
            "Stepper",
            [&](SettingStepper& stepper) {
                stepper.options = list;
                stepper.saveKey = saveKey;
            },
            parent);
    }

    // An empty result means that no record was published, which keeps that case apart from any
    // real size.
    static std::optional<int> PublishedSize() {
        std::shared_ptr<const Setting<int>> record;
        return SettingsHub::TryGet(SettingKeys::SubtitleSizeKey, record) ? std::optional<int>(record->Value)
                                                                         : std::nullopt;
    }
};

// A list whose second option has no record.
class HollowList : public IOptionList {
public:
    int Count() override { return 2; }
    int DefaultIndex() override { return 0; }
    std::string GetName(int index) override { return "hollow." + std::to_string(index); }
    // Index 0 has a record so that enabling succeeds; index 1 has none, so the first step forward
    // is the one that fails.
    std::shared_ptr<const Setting<>> GetOption(int index) override {
        return index == 0 ? std::make_shared<Setting<int>>("Hollow", 0) : nullptr;
    }
};

TEST_F(SettingStepperTest, EnabledWithNothingSavedItSavesAndAppliesTheListsDefault) {
    auto stepper = MakeStepper(Ref<IOptionList>(SizeList()));

    // What is saved is the position in the list, 1, and not the option's value, 32.
    EXPECT_EQ(Saved("size"), 1);
    EXPECT_EQ(stepper->currentIndex(), 1);
    EXPECT_EQ(PublishedSize(), 32);
    EXPECT_EQ(stepper->label->text(), "size.medium");
}

TEST_F(SettingStepperTest, NextAndPreviousWrapAroundAndSaveTheIndex) {
    // Saved before the stepper exists, so enabling picks index 2 (size 40) over the list's
    // default.
    SaveManager::Instance()->SetInt("size", 2);
    auto stepper = MakeStepper(Ref<IOptionList>(SizeList()));
    EXPECT_EQ(PublishedSize(), 40);

    // The argument is an offset from the current index: 2 + 1 runs past the three options and
    // wraps to 0. The call only computes; the stepper is still at 2 when Next follows.
    EXPECT_EQ(stepper->WrapIndex(1), 0);
    stepper->Next();
    EXPECT_EQ(stepper->currentIndex(), 0);
    EXPECT_EQ(Saved("size"), 0);
    EXPECT_EQ(PublishedSize(), 24);
    EXPECT_EQ(stepper->label->text(), "size.small");

    // One step back from 0 would be -1, which has to wrap to the last index, 2.
    stepper->Previous();
    EXPECT_EQ(stepper->currentIndex(), 2);
    EXPECT_EQ(Saved("size"), 2);
    EXPECT_EQ(PublishedSize(), 40);

    // A reset goes through the same save and publish as a step: it writes the default's index
    // instead of removing the saved entry.
    stepper->ResetToDefault();
    EXPECT_EQ(stepper->currentIndex(), 1);
    EXPECT_EQ(Saved("size"), 1);
    EXPECT_EQ(PublishedSize(), 32);
}

TEST_F(SettingStepperTest, TheLabelShowsTheLocalisedNameOfTheChoice) {
    // A name without a table entry appears on the label as its raw key, as in the tests above.
    // These entries give the two states texts that differ from their keys.
    auto table = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>("texts");
    table->Add("vsync.on", "On");
    table->Add("vsync.off", "Off");
    LocalizationRegistry::LoadTable(table);
    auto list = MakeComponent<TwoStateOptionList>("VSync");
    list->offNameKey = "vsync.off";
    list->onNameKey = "vsync.on";
    // Starting from 0 proves that the count of 1 below comes from enabling the stepper, which
    // picks the on state when nothing is saved.
    QualitySettings::SetVSyncCount(0);

    auto stepper = MakeStepper(Ref<IOptionList>(list), "vsync");
    EXPECT_EQ(stepper->label->text(), "On");
    EXPECT_EQ(QualitySettings::vSyncCount(), 1);
    stepper->Next();
    EXPECT_EQ(stepper->label->text(), "Off");
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
}

TEST_F(SettingStepperTest, ASavedIndexTheListNoLongerHoldsShowsTheDefaultAndKeepsTheSavedValue) {
    // Two resolutions leave 0 and 1 as the valid indexes, so the saved 4 is out of range.
    Screen::SetResolutions({{1280, 720, {60, 1}}, {1920, 1080, {60, 1}}});
    SaveManager::Instance()->SetInt("resolution", 4);

    auto stepper = MakeStepper(Ref<IOptionList>(MakeComponent<ResolutionList>("Resolutions")), "resolution");
    EXPECT_EQ(stepper->currentIndex(), 1);
    EXPECT_EQ(stepper->label->text(), "1920 x 1080");
    EXPECT_EQ(Screen::width(), 1920);
    // Falling back to the default changes the screen but does not overwrite the saved index.
    EXPECT_EQ(Saved("resolution"), 4);

    // The step starts from the index shown, 1, and not from the saved 4: with two entries 1 + 1
    // wraps to 0. A deliberate step does replace the saved value.
    stepper->Next();
    EXPECT_EQ(Saved("resolution"), 0);
    EXPECT_EQ(Screen::width(), 1280);
}

TEST_F(SettingStepperTest, AListWhoseDefaultWasDroppedDefaultsToItsFirstOption) {
    // On this platform the list leaves out the exclusive full-screen choice, so the windowed
    // choice moves from position 1 to position 0.
    Application::SetPlatform(RuntimePlatform::LinuxPlayer);
    auto list = MakeComponent<OptionList>("ScreenModes");
    for (FullScreenMode mode : {FullScreenMode::ExclusiveFullScreen, FullScreenMode::Windowed}) {
        auto choice = ScriptableObject::CreateInstance<FullscreenModeChoice>();
        choice->mode = mode;
        list->options.push_back(choice);
    }
    list->defaultOption = list->options[0];
    // This mode is neither of the two choices, so the windowed mode expected below must have been
    // applied by the stepper.
    Screen::SetFullScreenMode(FullScreenMode::FullScreenWindow);

    auto stepper = MakeStepper(Ref<IOptionList>(list), "mode");
    EXPECT_EQ(stepper->DefaultIndex(), 0);
    EXPECT_EQ(Saved("mode"), 0);
    EXPECT_EQ(Screen::fullScreenMode(), FullScreenMode::Windowed);
}

TEST_F(SettingStepperTest, AnEmptyListOffersNothingAndChangesNothing) {
    Screen::SetResolutions({});
    auto stepper = MakeStepper(Ref<IOptionList>(MakeComponent<ResolutionList>("Resolutions")), "resolution");

    // With no options there is no index to wrap to, so each call has to leave the index at -1 and
    // save nothing.
    stepper->Next();
    stepper->Previous();
    stepper->ResetToDefault();
    EXPECT_EQ(stepper->currentIndex(), -1);
    EXPECT_EQ(stepper->WrapIndex(1), -1);
    EXPECT_EQ(Saved("resolution"), std::nullopt);
}

TEST_F(SettingStepperTest, AnOptionWithoutARecordFailsBeforeTheChoiceChanges) {
    auto stepper = MakeStepper(std::shared_ptr<IOptionList>(std::make_shared<HollowList>()), "hollow");
    ASSERT_EQ(stepper->label->text(), "hollow.0");

    // Next asks for the record at index 1 and gets null. The throw comes before the index, label
    // or save is touched, so all three still show the 0 chosen on enable.
    EXPECT_THROW(stepper->Next(), NullReferenceError);
    EXPECT_EQ(stepper->currentIndex(), 0);
    EXPECT_EQ(stepper->label->text(), "hollow.0");
    EXPECT_EQ(Saved("hollow"), 0);
}

TEST_F(SettingStepperTest, OutsidePlayModeEnablingSelectsNothing) {
    // Switched off before the stepper is made, because the selection happens on enable. The index
    // then stays at -1.
    Application::SetIsPlaying(false);
    auto stepper = MakeStepper(Ref<IOptionList>(SizeList()));
    EXPECT_EQ(stepper->currentIndex(), -1);
    EXPECT_EQ(Saved("size"), std::nullopt);
    EXPECT_EQ(PublishedSize(), std::nullopt);
}

TEST_F(SettingStepperTest, APageResetsTheControlsOnActiveObjectsOnly) {
    auto page = MakeComponent<SettingsPage>("Page");
    page->root = page->gameObject();
    auto stepper = MakeStepper(Ref<IOptionList>(SizeList()), "size", page->gameObject());
    auto shown = MakeControl<FieldOfViewSlider>(
        "Shown", [](FieldOfViewSlider& s) { s.saveKey = "fov"; }, page->gameObject());
    // The second slider sits below its own group, so switching the group off hides the slider
    // without touching the slider's own object.
    auto hiddenGroup = MakeObject("Hidden", page->gameObject());
    auto hidden = MakeControl<FieldOfViewSlider>(
        "HiddenSlider", [](FieldOfViewSlider& s) { s.saveKey = "fov2"; }, hiddenGroup);
    // All three controls move off their defaults while still active; the stepper goes from index 1
    // to 2.
    stepper->Next();
    shown->slider->SetValue(90.0f);
    hidden->slider->SetValue(100.0f);
    hiddenGroup->SetActive(false);

    // The reset brings the stepper and the visible slider back to 1 and 60. The slider under the
    // inactive group keeps both its value and its saved 100.
    page->ResetToDefaults();
    EXPECT_EQ(stepper->currentIndex(), 1);
    EXPECT_EQ(Saved("size"), 1);
    EXPECT_EQ(shown->slider->value(), 60.0f);
    EXPECT_EQ(Saved("fov"), 60);
    EXPECT_EQ(hidden->slider->value(), 100.0f);
    EXPECT_EQ(Saved("fov2"), 100);
}

}  // namespace
}  // namespace corvane::testing
