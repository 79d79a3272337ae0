/*
 * Checks a menu page that writes a localized prompt with a glyph tag for the device used last. The
 * fixture loads one text with a placeholder and leaves the page closed; tests then use devices and
 * compare either the tag alone or the finished label. The label is written when the page opens and
 * again on a device change while the page is active. A covered or disabled page therefore keeps
 * its old text, even though the last device goes on changing.
 */
#include "frontend/components/DevicePromptPage.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/localization/LocalizationRegistry.h"
#include "platform/ui/TMP_Text.h"
#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DevicePromptPageTest : public PauseFixture {
protected:
    DevicePromptPageTest() {
        auto table = ScriptableObject::CreateInstance<LocalizationRegistry::TextTable>("texts");
        // The glyph tag takes the place of {0}, which Prompt repeats for the expected text.
        table->Add("prompt.jump", "Press {0} to jump");
        LocalizationRegistry::LoadTable(table);

        promptMenu = MakeMenu("Prompt");
        auto object = MakeObject("Prompt Page");
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasGroup>();
        // The label is a child of the page and is never assigned to it, so the page has to find it
        // by itself.
        text = MakeObject("Label", object)->AddComponent<TextMeshProUGUI>();
        page = object->AddComponent<DevicePromptPage>();
        page->Menu = promptMenu;
        page->PromptKey = "prompt.jump";
        page->GlyphName = "Jump";
        Tick();
    }

    static std::string Prompt(const std::string& glyphTag) { return "Press " + glyphTag + " to jump"; }
    // A tag is the device's prefix, the glyph name and the common suffix, the name matching the
    // page's GlyphName.
    static std::string Tag(const char* prefix) { return prefix + std::string("Jump") + DevicePromptPage::kSuffix; }

    void OpenAndSettle(const Ref<Menu>& menu) {
        MenuStack::Open(menu);
        // Opening is queued, and the page needs these frames to become active.
        Tick(2);
    }

    void UseGamepad() { Tap(gamepad->GetChildControl("buttonSouth")); }

    Ref<Menu> promptMenu;
    Ref<DevicePromptPage> page;
    Ref<TMP_Text> text;
};

TEST_F(DevicePromptPageTest, TheGlyphFollowsTheDeviceKind) {
    // A second pad is present along with the plain one, so the prefix has to follow the pad that
    // was used and not merely the presence of one.
    auto touchpad = InputSystem::AddDevice<TouchpadGamepad>();
    EXPECT_EQ(page->Text, text) << "found below the page";
    EXPECT_EQ(page->BuildPrompt(), "") << "before the first input";

    struct Case {
        const char* label;
        std::function<void()> use;
        const char* prefix;
    };
    // Neighbouring cases expect different prefixes, so a page that missed a change would fail. The
    // mouse shares the keyboard's prefix and moving it is enough, without a click.
    const Case cases[] = {
        {"keyboard", [&] { TapKey("space"); }, DevicePromptPage::kKeyboardPrefix},
        {"gamepad", [&] { UseGamepad(); }, DevicePromptPage::kGamepadPrefix},
        {"mouse",
         [&] {
             InputDriver::Move(mouse->GetChildControl("delta"), Vector2(4.0f, 0.0f));
             Tick();
         },
         DevicePromptPage::kKeyboardPrefix},
        {"touchpad gamepad", [&] { Tap(touchpad->GetChildControl("buttonSouth")); },
         DevicePromptPage::kTouchpadGamepadPrefix},
    };
    for (const Case& c : cases) {
        c.use();
        EXPECT_EQ(page->BuildPrompt(), Tag(c.prefix)) << c.label;
    }
}

TEST_F(DevicePromptPageTest, OpeningWritesThePromptAndDeviceChangesUpdateItOnlyWhileActive) {
    OpenAndSettle(promptMenu);
    EXPECT_EQ(page->State(), MenuPageState::Active);
    // No device has been used yet, so the placeholder is filled with nothing and the text around
    // it stays.
    EXPECT_EQ(text->text(), Prompt(""));

    UseGamepad();
    EXPECT_EQ(text->text(), Prompt(Tag(DevicePromptPage::kGamepadPrefix)));

    auto cover = MakeMenu("Cover");
    MakePage(cover);
    Tick();
    OpenAndSettle(cover);
    EXPECT_EQ(page->State(), MenuPageState::Inactive);
    // The keyboard becomes the last device while the page is covered, which sets up the difference
    // between uncovering and reopening checked below.
    TapKey("space");
    EXPECT_EQ(text->text(), Prompt(Tag(DevicePromptPage::kGamepadPrefix))) << "covered pages keep their text";

    MenuStack::Close(cover);
    Tick(2);
    EXPECT_EQ(page->State(), MenuPageState::Active);
    EXPECT_EQ(text->text(), Prompt(Tag(DevicePromptPage::kGamepadPrefix))) << "uncovering is no opening";
    MenuStack::Close(promptMenu);
    Tick(2);
    OpenAndSettle(promptMenu);
    // A real opening writes the label anew, and now picks up the key pressed while the page was
    // covered.
    EXPECT_EQ(text->text(), Prompt(Tag(DevicePromptPage::kKeyboardPrefix)));
}

TEST_F(DevicePromptPageTest, ADisabledPageNoLongerFollowsDevices) {
    OpenAndSettle(promptMenu);
    // Disabled only after opening, so the label already holds the prompt without a glyph and any
    // later change would show.
    page->SetEnabled(false);
    UseGamepad();
    EXPECT_EQ(text->text(), Prompt(""));
}

}  // namespace
}  // namespace corvane::testing
