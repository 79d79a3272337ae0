/*
 * Checks the subtitle view on its own: showing and hiding captions, following the player's
 * subtitle options, and fading with the auto-scroll screen. Options travel through the settings
 * hub: a test publishes a value under a key, and the view applies it either at once or when it is
 * next enabled. The font and the style work together, since the style supplies the outline
 * material that belongs to the current font. The fade uses a separate canvas group, so it does not
 * disturb the panel's own visibility.
 */
#include "presentation/subtitles/SubtitleView.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/settings/SubtitleStyleSetting.h"
#include "frontend/components/AutoScrollScreen.h"
#include "platform/core/Errors.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/ui/TMP_FontAsset.h"
#include "tests/presentation/subtitles/SubtitleTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SubtitleViewTest : public SubtitleFixture {
protected:
    // The setting's type is deduced from the argument, so the literal decides it: false publishes
    // a Setting<bool>, 48 a Setting<int> and sans a Setting<Ref<TMP_FontAsset>>. Passing 48.0f
    // would publish a different type under the same key.
    template <class T>
    static void Publish(const char* key, T value) {
        SettingsHub::Set(std::make_shared<Setting<T>>(key, value));
    }

    // Fonts and materials are paired by position, so sans at index 1 goes with sansOutline at
    // index 1. Keep both lists in the same order.
    void PublishStyle() {
        SettingsHub::Set(std::make_shared<SubtitleStyleSetting>(SettingKeys::SubtitleStyleKey,
                                                                std::vector<Ref<TMP_FontAsset>>{serif, sans},
                                                                std::vector<Ref<Material>>{serifOutline, sansOutline}));
    }

    // Members are initialized in declaration order, and every font and material below is created
    // from this shader, so it has to stay first.
    Ref<Shader> shader = Shader::Create("TMP/Distance Field");
    Ref<TMP_FontAsset> serif = TMP_FontAsset::Create("Serif", Material::Create(shader));
    Ref<TMP_FontAsset> sans = TMP_FontAsset::Create("Sans", Material::Create(shader));
    Ref<Material> serifOutline = Material::Create(shader);
    Ref<Material> sansOutline = Material::Create(shader);
};

TEST_F(SubtitleViewTest, FindsItsTextAndShowsAndHidesCaptions) {
    EXPECT_EQ(view->Text, text);
    // The colour starts with alpha 0 and three different channel values, so the test can tell that
    // Show raises only the alpha and that HideText lowers only the alpha.
    text->SetColor(Color(0.2f, 0.4f, 0.6f, 0.0f));
    view->Show("Hello");
    EXPECT_EQ(text->text(), "Hello");
    EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(panelGroup->alpha(), 1.0f);
    view->HideText();
    EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 0.0f));
    // HideText makes the caption transparent but leaves the panel up; only Hide takes the panel
    // group to 0.
    EXPECT_EQ(panelGroup->alpha(), 1.0f);
    view->Hide();
    EXPECT_EQ(panelGroup->alpha(), 0.0f);
}

TEST_F(SubtitleViewTest, UnpublishedOptionsChangeNothing) {
    const Ref<Material> material = text->fontSharedMaterial();
    EXPECT_TRUE(panelGroup->gameObject()->activeSelf());
    EXPECT_TRUE(background->enabled());
    EXPECT_EQ(background->color().a, 1.0f);
    EXPECT_EQ(text->fontSize(), 36.0f);
    EXPECT_EQ(text->fontSharedMaterial(), material);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(SubtitleViewTest, OptionsApplyOnEnableAndWhenPublished) {
    // Publishing while the object is inactive separates the two routes: these values can reach the
    // view only by being read back from the hub on enable.
    view->gameObject()->SetActive(false);
    Publish(SettingKeys::SubtitlesShownKey, false);
    Publish(SettingKeys::FontKey, sans);
    PublishStyle();
    Publish(SettingKeys::SubtitleSizeKey, 48);
    Publish(SettingKeys::SubtitleBackgroundKey, false);
    Publish(SettingKeys::SubtitleOpacityKey, 50);
    EXPECT_EQ(text->font(), nullptr) << "a disabled view does not listen";

    view->gameObject()->SetActive(true);
    EXPECT_FALSE(panelGroup->gameObject()->activeSelf());
    EXPECT_EQ(text->font(), sans);
    EXPECT_EQ(text->fontSharedMaterial(), sansOutline);
    EXPECT_EQ(text->fontSize(), 48.0f);
    EXPECT_FALSE(background->enabled());
    // Opacity is published as a percentage, so 50 becomes an alpha of 0.5 and 100 becomes 1.0.
    EXPECT_FLOAT_EQ(background->color().a, 0.5f);

    Publish(SettingKeys::SubtitlesShownKey, true);
    // Only the font is published here, not the style, so the view must pick the material again
    // from the style it already has.
    Publish(SettingKeys::FontKey, serif);
    Publish(SettingKeys::SubtitleSizeKey, 30);
    Publish(SettingKeys::SubtitleBackgroundKey, true);
    Publish(SettingKeys::SubtitleOpacityKey, 100);
    EXPECT_TRUE(panelGroup->gameObject()->activeSelf());
    EXPECT_EQ(text->fontSharedMaterial(), serifOutline) << "a new font takes its style's material";
    EXPECT_EQ(text->fontSize(), 30.0f);
    EXPECT_TRUE(background->enabled());
    EXPECT_FLOAT_EQ(background->color().a, 1.0f);
}

TEST_F(SubtitleViewTest, AStyleWithoutTheCurrentFontLeavesTheMaterialWithOneWarningAndTheViewKeepsListening) {
    view->gameObject()->SetActive(false);
    // Mono is in neither style list, so no outline material can be chosen for it and the font's
    // current material has to stay.
    text->SetFont(TMP_FontAsset::Create("Mono", Material::Create(shader)));
    const Ref<Material> material = text->fontSharedMaterial();
    PublishStyle();
    view->gameObject()->SetActive(true);
    EXPECT_EQ(text->fontSharedMaterial(), material);
    EXPECT_EQ(log().Count(LogType::Warning), 1);
    EXPECT_TRUE(log().Contains(LogType::Warning, "Mono"));
    EXPECT_EQ(log().Count(LogType::Exception), 0);

    // Every option subscription was made.
    Publish(SettingKeys::SubtitlesShownKey, false);
    Publish(SettingKeys::SubtitleSizeKey, 30);
    Publish(SettingKeys::SubtitleBackgroundKey, false);
    Publish(SettingKeys::SubtitleOpacityKey, 50);
    EXPECT_FALSE(panelGroup->gameObject()->activeSelf());
    EXPECT_EQ(text->fontSize(), 30.0f);
    EXPECT_FALSE(background->enabled());
    EXPECT_FLOAT_EQ(background->color().a, 0.5f);
    // Sans is part of the style, so the lookup succeeds this time and the warning count stays at
    // 1.
    Publish(SettingKeys::FontKey, sans);
    EXPECT_EQ(text->fontSharedMaterial(), sansOutline);
    EXPECT_EQ(log().Count(LogType::Warning), 1);
}

TEST_F(SubtitleViewTest, TheAutoScrollScreenFadesTheSubtitlesOutAndBackIn) {
    AutoScrollScreen::Shown.Raise();
    TickSeconds(2.0f);
    // The exact value depends on the fade's length and curve, so the test requires only that the
    // fade is under way and uses this value as the floor for the next check.
    const float halfWay = fadeGroup->alpha();
    EXPECT_GT(halfWay, 0.0f);
    EXPECT_LT(halfWay, 1.0f);

    AutoScrollScreen::Closed.Raise();
    Tick();
    EXPECT_GE(fadeGroup->alpha(), halfWay) << "the fade-out was killed where it stood";
    TickSeconds(1.0f);
    EXPECT_EQ(fadeGroup->alpha(), 1.0f);
    // The extra two seconds would let a surviving fade-out pull the alpha down again after the
    // fade-in has finished.
    TickSeconds(2.0f);
    EXPECT_EQ(fadeGroup->alpha(), 1.0f);

    view->SetEnabled(false);
    AutoScrollScreen::Shown.Raise();
    TickSeconds(1.0f);
    EXPECT_EQ(fadeGroup->alpha(), 1.0f) << "a disabled view does not follow the screen";
}

}  // namespace
}  // namespace corvane::testing
