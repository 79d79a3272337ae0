/*
 * Checks the sliders that tie a saved whole number to a label and to a published value or a sound
 * parameter. On enable a slider reads its saved value, or saves its default, then shows and
 * publishes it; while enabled, each change of the slider is labelled, passed on and saved. The
 * fixture builds a control inactive, runs the configure callback and then activates it, so the
 * save key has to be set in that callback. Saved reads the file back from disk, so those checks
 * show that the value was really written.
 */
#include "foundation/settings/SettingSlider.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "foundation/settings/FieldOfViewSlider.h"
#include "foundation/settings/ScaledKeyedSlider.h"
#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/settings/SubtitleOpacitySlider.h"
#include "foundation/settings/VolumeSlider.h"
#include "platform/sound/SoundTestView.h"
#include "platform/system/CultureInfo.h"
#include "tests/foundation/settings/SettingControlFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SettingSliderTest : public SettingControlFixture {
protected:
    struct Counter {
        int calls = 0;
        void Notify() { ++calls; }
    };

    // Subscribes before any control exists, so the publication made by the first enable is counted
    // too.
    SettingSliderTest() { SettingsHub::Subscribe(SettingKeys::FieldOfViewKey, {&fieldOfViewCalls, &Counter::Notify}); }

    Ref<FieldOfViewSlider> MakeFieldOfView() {
        return MakeControl<FieldOfViewSlider>("FieldOfView", [](FieldOfViewSlider& s) { s.saveKey = "fov"; });
    }

    // Returns no value when nothing was published under the key, which keeps a missing record
    // apart from a published 0.
    static std::optional<int> Published(const char* key) {
        std::shared_ptr<const Setting<int>> record;
        return SettingsHub::TryGet(key, record) ? std::optional<int>(record->Value) : std::nullopt;
    }

    Counter fieldOfViewCalls;
};

TEST_F(SettingSliderTest, AFirstEnableSavesTheDefaultAndShowsAndPublishesItOnce) {
    auto control = MakeFieldOfView();

    EXPECT_EQ(Saved("fov"), 60);
    EXPECT_EQ(control->slider->value(), 60.0f);
    EXPECT_EQ(control->label->text(), "60");
    EXPECT_EQ(Published(SettingKeys::FieldOfViewKey), 60);
    // Moving the slider to 60 during enable must not count as a change by the player, or the value
    // would be published twice.
    EXPECT_EQ(fieldOfViewCalls.calls, 1);
}

TEST_F(SettingSliderTest, ASavedValueIsShownAndPublishedOnEnable) {
    // Has to be stored before the control is made, because the control reads the save as it is
    // enabled.
    SaveManager::Instance()->SetInt("opacity", 35);
    auto control =
        MakeControl<SubtitleOpacitySlider>("Opacity", [](SubtitleOpacitySlider& s) { s.saveKey = "opacity"; });

    EXPECT_EQ(control->slider->value(), 35.0f);
    EXPECT_EQ(control->label->text(), "35");
    EXPECT_EQ(Published(SettingKeys::SubtitleOpacityKey), 35);
}

TEST_F(SettingSliderTest, EveryChangeWhileEnabledIsLabelledPublishedAndSaved) {
    auto control = MakeFieldOfView();

    // The enable made the first publication and this change makes the second.
    control->slider->SetValue(61.0f);
    EXPECT_EQ(Saved("fov"), 61);
    EXPECT_EQ(control->label->text(), "61");
    EXPECT_EQ(Published(SettingKeys::FieldOfViewKey), 61);
    EXPECT_EQ(fieldOfViewCalls.calls, 2);

    control->SetEnabled(false);
    // While disabled the control ignores its slider, so 90 is neither saved nor published.
    // Enabling it again reads 61 from the save and puts the slider back.
    control->slider->SetValue(90.0f);
    EXPECT_EQ(Saved("fov"), 61);
    EXPECT_EQ(fieldOfViewCalls.calls, 2);

    control->SetEnabled(true);
    EXPECT_EQ(control->slider->value(), 61.0f);
    EXPECT_EQ(fieldOfViewCalls.calls, 3);
    control->slider->SetValue(62.0f);
    EXPECT_EQ(Saved("fov"), 62);
    // One change adds one call, from 3 to 4. If enabling again had attached a second listener to
    // the slider, the count would be higher.
    EXPECT_EQ(fieldOfViewCalls.calls, 4);
}

TEST_F(SettingSliderTest, LeftAndRightStepTheValueOnlyWhileInteractable) {
    struct Case {
        bool interactable;
        MoveDirection direction;
        int expected;
    };
    const std::vector<Case> cases{
        {true, MoveDirection::Left, 59}, {true, MoveDirection::Right, 61}, {true, MoveDirection::Up, 60},
        {true, MoveDirection::Down, 60}, {false, MoveDirection::Left, 60}, {false, MoveDirection::Right, 60},
    };
    auto control = MakeFieldOfView();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // Brings the value back to 60 before each move, so the expected results don't build on one
        // another: left gives 59, right gives 61, and up and down leave 60.
        control->ResetToDefault();
        control->SetInteractable(c.interactable);
        AxisEventData move;
        move.moveDir = c.direction;
        control->OnMove(move);
        EXPECT_EQ(control->slider->value(), static_cast<float>(c.expected));
        EXPECT_EQ(Saved("fov"), c.expected);
    }
}

TEST_F(SettingSliderTest, ResetPublishesAndSavesOnlyAChangedValue) {
    auto control = MakeFieldOfView();
    // The value is already the default, so nothing is published and the count stays at 1. Below,
    // the change to 80 and the reset to 60 add one each, which makes 3.
    control->ResetToDefault();
    EXPECT_EQ(fieldOfViewCalls.calls, 1);

    control->slider->SetValue(80.0f);
    control->ResetToDefault();
    EXPECT_EQ(control->slider->value(), 60.0f);
    EXPECT_EQ(Saved("fov"), 60);
    EXPECT_EQ(Published(SettingKeys::FieldOfViewKey), 60);
    EXPECT_EQ(fieldOfViewCalls.calls, 3);
}

TEST_F(SettingSliderTest, ReloadShowsAndPublishesTheSavedValue) {
    auto control = MakeFieldOfView();
    // With the control disabled, the new value can only reach it through the explicit Reload,
    // which must work in that state too.
    control->SetEnabled(false);
    SaveManager::Instance()->SetInt("fov", 95);

    control->Reload();
    EXPECT_EQ(control->slider->value(), 95.0f);
    EXPECT_EQ(control->label->text(), "95");
    EXPECT_EQ(Published(SettingKeys::FieldOfViewKey), 95);
}

TEST_F(SettingSliderTest, AScaledSliderPublishesHundredthsUnderItsKeyInTheCurrentCulture) {
    // The save and the slider hold whole hundredths: 150 is published as 1.5 and shown with two
    // decimals as "1.50".
    SaveManager::Instance()->SetInt("sensitivity", 150);
    auto control = MakeControl<ScaledKeyedSlider>("Sensitivity", [](ScaledKeyedSlider& s) {
        s.saveKey = "sensitivity";
        s.hubKey = SettingKeys::SensitivityKey;
    });

    std::shared_ptr<const Setting<float>> record;
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SensitivityKey, record));
    EXPECT_EQ(record->Value, 1.5f);
    EXPECT_EQ(control->label->text(), "1.50");

    // The culture is read when the label is written, so the next change, to 75, shows "0,75" with
    // a decimal comma, while the published number stays 0.75.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    control->slider->SetValue(75.0f);
    EXPECT_EQ(control->label->text(), "0,75");
    ASSERT_TRUE(SettingsHub::TryGet(SettingKeys::SensitivityKey, record));
    EXPECT_EQ(record->Value, 0.75f);
}

TEST_F(SettingSliderTest, AVolumeSliderDrivesItsGlobalSoundParameter) {
    auto control = MakeControl<VolumeSlider>("Music", [](VolumeSlider& s) {
        s.saveKey = "music";
        s.parameter = SoundRtpc("MusicVolume");
    });
    // The default of 60 reaches the sound parameter on enable, without scaling and before the
    // slider is touched.
    EXPECT_EQ(SoundTestView::GlobalRtpc("MusicVolume"), 60.0f);

    control->slider->SetValue(35.0f);
    EXPECT_EQ(SoundTestView::GlobalRtpc("MusicVolume"), 35.0f);
    EXPECT_EQ(control->label->text(), "35");
    EXPECT_EQ(Saved("music"), 35);
}

TEST_F(SettingSliderTest, OutsidePlayModeEnablingNeitherReadsNorPublishes) {
    // Set before the control is built, because building it also enables it. Outside play mode that
    // enable leaves the save, the label and the hub untouched, and it doesn't listen to the slider
    // either, so the later change to 70 isn't saved.
    Application::SetIsPlaying(false);
    auto control = MakeFieldOfView();

    EXPECT_EQ(Saved("fov"), std::nullopt);
    EXPECT_EQ(control->label->text(), "");
    EXPECT_EQ(fieldOfViewCalls.calls, 0);
    control->slider->SetValue(70.0f);
    EXPECT_EQ(Saved("fov"), std::nullopt);
}

}  // namespace
}  // namespace corvane::testing
