/*
 * Applies the font published in the settings hub to one text label. Awake finds the label and
 * remembers whether it was authored in upper case; OnEnable then applies the current font, starts
 * listening and strips the upper-case style. OnDisable ends the listening, and the next enable
 * catches up on a font published in between.
 */
#include "foundation/settings/SettingTextStyle.h"

#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/core/Errors.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane {

using namespace corvane::platform;

namespace {

using FontSetting = Setting<Ref<TMP_FontAsset>>;

}  // namespace

void SettingTextStyle::Awake() {
    if (!text) {
        text = GetComponentInChildren<TMP_Text>(false);
        if (!text) {
            throw NullReferenceError("SettingTextStyle on '" + name() + "' has no text");
        }
    }
    // Read before the first OnEnable strips the style, after which the text no longer tells how it
    // was authored.
    authoredUpperCase_ = HasFlag(text->fontStyle(), FontStyles::UpperCase);
}

void SettingTextStyle::OnEnable() {
    OnFontChanged();
    fontChanged_ = SettingsHub::Listen(SettingKeys::FontKey, {this, &SettingTextStyle::OnFontChanged});
    if (authoredUpperCase_ && HasFlag(text->fontStyle(), FontStyles::UpperCase)) {
        text->SetFontStyle(text->fontStyle() & ~FontStyles::UpperCase);
    }
}

void SettingTextStyle::OnDisable() {
    fontChanged_.Reset();
    // Never subscribed by enabling; a listener added from elsewhere still ends with the label's enabled time.
    SettingsHub::Unsubscribe(SettingKeys::UpperCaseKey, {this, &SettingTextStyle::OnUpperCaseChanged});
}

void SettingTextStyle::OnFontChanged() {
    std::shared_ptr<const FontSetting> font;
    // With no font published yet, the label keeps the one it has.
    if (SettingsHub::TryGet(SettingKeys::FontKey, font)) {
        text->SetFont(font->Value);
    }
}

void SettingTextStyle::OnUpperCaseChanged() {
    std::shared_ptr<const Setting<bool>> upperCase;
    if (SettingsHub::TryGet(SettingKeys::UpperCaseKey, upperCase)) {
        const FontStyles style = text->fontStyle();
        // Only the upper-case bit changes: bold plus upper case becomes plain bold when the value
        // is false.
        text->SetFontStyle(upperCase->Value ? style | FontStyles::UpperCase : style & ~FontStyles::UpperCase);
    }
}

}  // namespace corvane
