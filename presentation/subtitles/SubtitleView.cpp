/*
 * Displays caption text and keeps its look in line with the player's settings. Enabling applies
 * the stored values and then listens for changes, with one Apply method per setting; a setting
 * that cannot be found leaves the component as it was. Visibility is layered: the text's alpha,
 * the panel group's alpha and active state, and a separate fade group for the auto-scroll screen.
 */
#include "presentation/subtitles/SubtitleView.h"

#include <memory>

#include "foundation/core/KillTweenIfActive.h"
#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "foundation/settings/SubtitleStyleSetting.h"
#include "frontend/components/AutoScrollScreen.h"
#include "platform/core/Debug.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane {

using namespace corvane::platform;

namespace {

void SetAlpha(TMP_Text& text, float alpha) {
    Color color = text.color();
    color.a = alpha;
    text.SetColor(color);
}

}  // namespace

void SubtitleView::Awake() {
    // A text assigned beforehand is kept; the search is only a fallback.
    if (!Text) {
        Text = GetComponentInChildren<TMP_Text>();
    }
}

void SubtitleView::OnEnable() {
    ApplyShow();
    // The font must come before the style, because the style's material is chosen for the font the
    // text has at that moment.
    SetFontFromOption();
    ApplyStyle();
    ApplySize();
    ApplyStyle();
    ApplyBackground();
    ApplyOpacity();
    subscriptions_ += SettingsHub::Listen(SettingKeys::SubtitlesShownKey, {this, &SubtitleView::ApplyShow});
    subscriptions_ += SettingsHub::Listen(SettingKeys::FontKey, {this, &SubtitleView::ApplyFont});
    subscriptions_ += SettingsHub::Listen(SettingKeys::SubtitleSizeKey, {this, &SubtitleView::ApplySize});
    subscriptions_ += SettingsHub::Listen(SettingKeys::SubtitleStyleKey, {this, &SubtitleView::ApplyStyle});
    subscriptions_ += SettingsHub::Listen(SettingKeys::SubtitleBackgroundKey, {this, &SubtitleView::ApplyBackground});
    subscriptions_ += SettingsHub::Listen(SettingKeys::SubtitleOpacityKey, {this, &SubtitleView::ApplyOpacity});
    subscriptions_ += AutoScrollScreen::Shown.Subscribe(this, &SubtitleView::FadeOut);
    subscriptions_ += AutoScrollScreen::Closed.Subscribe(this, &SubtitleView::FadeIn);
}

void SubtitleView::OnDisable() {
    // Changes made while disabled are not heard, but the next enabling reads the settings afresh.
    subscriptions_.Clear();
}

// Restores both alphas, since HideText clears the text's and Hide clears the group's; setting only
// one could leave the caption invisible.
void SubtitleView::Show(const std::string& text) {
    Text->SetText(text);
    SetAlpha(*Text, 1.0f);
    PanelGroup->SetAlpha(1.0f);
}

void SubtitleView::Hide() {
    PanelGroup->SetAlpha(0.0f);
}

// Used between cues: the panel group keeps its alpha, so the panel need not vanish with each
// caption.
void SubtitleView::HideText() {
    SetAlpha(*Text, 0.0f);
}

void SubtitleView::ApplyShow() {
    std::shared_ptr<const Setting<bool>> shown;
    if (SettingsHub::TryGet(SettingKeys::SubtitlesShownKey, shown)) {
        // Switches the object rather than the alpha, so Show and Hide keep recording their state
        // while subtitles are off, and switching them on returns the group at its latest alpha.
        PanelGroup->gameObject()->SetActive(shown->Value);
    }
}

void SubtitleView::ApplyFont() {
    SetFontFromOption();
    // Assigning a font brings that font's default material with it, so the style's material has to
    // be put back.
    ApplyStyle();
}

void SubtitleView::SetFontFromOption() {
    std::shared_ptr<const Setting<Ref<TMP_FontAsset>>> font;
    if (SettingsHub::TryGet(SettingKeys::FontKey, font)) {
        Text->SetFont(font->Value);
    }
}

void SubtitleView::ApplySize() {
    std::shared_ptr<const Setting<int>> size;
    // The size is read only after the lookup succeeded, and an unchanged size is not set again.
    if (SettingsHub::TryGet(SettingKeys::SubtitleSizeKey, size) &&
        Text->fontSize() != static_cast<float>(size->Value)) {
        Text->SetFontSize(static_cast<float>(size->Value));
    }
}

void SubtitleView::ApplyStyle() {
    std::shared_ptr<const SubtitleStyleSetting> style;
    if (!SettingsHub::TryGet(SettingKeys::SubtitleStyleKey, style)) {
        return;
    }
    const Ref<TMP_FontAsset> font = Text->font();
    if (style->HasMaterialFor(font)) {
        // Forgets the last warned pair, so if a style and font without a material come up again
        // later, the warning is repeated.
        unstyledFont_ = {};
        Text->SetFontMaterial(style->MaterialFor(font));
        return;
    }
    // Enabling applies the style twice: one warning for one style and font.
    if (unstyledFont_.style != style || unstyledFont_.font != font) {
        unstyledFont_ = {style, font};
        Debug::LogWarning("SubtitleView: the subtitle style '" + style->Key() + "' has no material for the font '" +
                              (font ? font->name() : std::string("none")) + "'; the text keeps its material",
                          this);
    }
}

void SubtitleView::ApplyBackground() {
    std::shared_ptr<const Setting<bool>> background;
    if (SettingsHub::TryGet(SettingKeys::SubtitleBackgroundKey, background)) {
        Background->SetEnabled(background->Value);
    }
}

void SubtitleView::ApplyOpacity() {
    std::shared_ptr<const Setting<int>> opacity;
    if (SettingsHub::TryGet(SettingKeys::SubtitleOpacityKey, opacity)) {
        Color color = Background->color();
        // The setting is a percentage: 75 becomes an alpha of 0.75. Only the background's colour
        // is affected, not the text.
        color.a = static_cast<float>(opacity->Value) / 100.0f;
        Background->SetColor(color);
    }
}

void SubtitleView::FadeOut() {
    FadeTo(0.0f, kFadeOutSeconds);
}

void SubtitleView::FadeIn() {
    FadeTo(1.0f, kFadeInSeconds);
}

void SubtitleView::FadeTo(float alpha, float seconds) {
    // Ending the earlier fade first keeps two tweens from writing the same alpha when the screen
    // closes before the fade out has finished.
    KillTweenIfActive(FadeTween, false);
    FadeTween = TweenFade(FadeGroup, alpha, seconds);
}

}  // namespace corvane
