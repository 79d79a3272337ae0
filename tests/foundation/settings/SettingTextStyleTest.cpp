/*
 * A style component puts the published font on the text it finds and controls the upper-case flag.
 * Tests publish records through the hub and read the label afterwards, with the style being
 * enabled, disabled or called directly in between. Order matters: what is published before the
 * style is added is picked up on enable, while a later font arrives by notification.
 */
#include "foundation/settings/SettingTextStyle.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/settings/Setting.h"
#include "foundation/settings/SettingKeys.h"
#include "foundation/settings/SettingsHub.h"
#include "platform/ui/TMP_FontAsset.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SettingTextStyleTest : public EngineFixture {
protected:
    // Apply needs a record owned by a shared_ptr, so even this short-lived one is made with
    // make_shared.
    static void ApplyFont(const Ref<TMP_FontAsset>& font) {
        std::make_shared<Setting<Ref<TMP_FontAsset>>>(SettingKeys::FontKey, font)->Apply();
    }
    static void ApplyUpperCase(bool value) {
        std::make_shared<Setting<bool>>(SettingKeys::UpperCaseKey, value)->Apply();
    }

    // A label whose text sits on the same object; the style is added after the text is authored.
    Ref<SettingTextStyle> MakeLabel(FontStyles authoredStyle = FontStyles::Normal) {
        auto object = MakeObject("Label");
        label = object->AddComponent<TextMeshProUGUI>();
        label->SetFont(authored);
        label->SetFontStyle(authoredStyle);
        return object->AddComponent<SettingTextStyle>();
    }

    Ref<TMP_FontAsset> authored = TMP_FontAsset::Create("Authored");
    Ref<TMP_FontAsset> serif = TMP_FontAsset::Create("Serif");
    Ref<TMP_FontAsset> dyslexic = TMP_FontAsset::Create("Dyslexic");
    // Empty until MakeLabel fills it.
    Ref<TMP_Text> label;
};

TEST_F(SettingTextStyleTest, ALabelTakesThePublishedFontAndFollowsItOnlyWhileEnabled) {
    ApplyFont(serif);
    auto style = MakeLabel();
    EXPECT_EQ(label->font(), serif);

    ApplyFont(dyslexic);
    EXPECT_EQ(label->font(), dyslexic);

    // While disabled the label misses the change to serif. Enabling reads the current record
    // again, so it catches up without a new publication.
    style->SetEnabled(false);
    ApplyFont(serif);
    EXPECT_EQ(label->font(), dyslexic);

    style->SetEnabled(true);
    EXPECT_EQ(label->font(), serif);
}

TEST_F(SettingTextStyleTest, ALabelEnabledBeforeAnyFontKeepsItsOwnUntilOneIsApplied) {
    MakeLabel();
    EXPECT_EQ(label->font(), authored);
    // The failed lookup of the font on enable logs the missing key.
    EXPECT_TRUE(log().Contains(LogType::Log, SettingKeys::FontKey));

    ApplyFont(serif);
    EXPECT_EQ(label->font(), serif);
}

TEST_F(SettingTextStyleTest, AnAuthoredUpperCaseIsClearedOnEnableWhateverTheUpperCaseOptionHolds) {
    ApplyUpperCase(true);
    auto style = MakeLabel(FontStyles::Bold | FontStyles::UpperCase);
    EXPECT_EQ(label->fontStyle(), FontStyles::Bold);

    // Publishing the option while the style is enabled leaves the label as it is; the next test
    // calls the handler directly for that reason.
    ApplyUpperCase(true);
    EXPECT_EQ(label->fontStyle(), FontStyles::Bold);

    // The flag is put back by hand to show that every enable clears it, not just the first. Bold
    // survives because only the upper-case bit is removed.
    label->SetFontStyle(FontStyles::Bold | FontStyles::UpperCase);
    style->SetEnabled(false);
    style->SetEnabled(true);
    EXPECT_EQ(label->fontStyle(), FontStyles::Bold);
}

TEST_F(SettingTextStyleTest, TheUpperCaseHandlerSetsAndClearsTheFlagFromThePublishedValue) {
    auto style = MakeLabel(FontStyles::Italic);

    // With nothing published the handler leaves the style alone. Later calls add or remove just
    // the upper-case bit beside Italic.
    style->OnUpperCaseChanged();
    EXPECT_EQ(label->fontStyle(), FontStyles::Italic);
    ApplyUpperCase(true);
    style->OnUpperCaseChanged();
    EXPECT_EQ(label->fontStyle(), FontStyles::Italic | FontStyles::UpperCase);
    ApplyUpperCase(false);
    style->OnUpperCaseChanged();
    EXPECT_EQ(label->fontStyle(), FontStyles::Italic);
}

TEST_F(SettingTextStyleTest, TheTextIsFoundOnAnActiveChildAndItsAbsenceIsAContentError) {
    ApplyFont(serif);
    auto button = MakeObject("Button");
    auto hidden = MakeObject("Hidden", button);
    hidden->AddComponent<TextMeshProUGUI>();
    // The inactive child was added first, so a search that included inactive objects could settle
    // on it instead of the caption.
    hidden->SetActive(false);
    auto caption = MakeObject("Caption", button)->AddComponent<TextMeshProUGUI>();

    auto style = button->AddComponent<SettingTextStyle>();
    EXPECT_EQ(style->text, Ref<TMP_Text>(caption));
    EXPECT_EQ(caption->font(), serif);

    // The missing text shows up as a logged exception; AddComponent itself returns normally.
    MakeObject("Empty")->AddComponent<SettingTextStyle>();
    EXPECT_TRUE(log().Contains(LogType::Exception, "has no text"));
}

}  // namespace
}  // namespace corvane::testing
