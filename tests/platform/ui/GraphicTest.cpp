/*
 * Checks the state that drawable UI components keep: their canvas, colour, fill amount, font,
 * style and material. Much of it works by counting: a test notes a vertex or layout dirty count,
 * calls a setter and checks whether the count moved. Canvas groups are tested as a chain of
 * parents that decides whether a leaf object may be interacted with.
 */
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/TMP_Text.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

class UiGraphicTest : public testing::EngineFixture {};

TEST_F(UiGraphicTest, AGraphicGetsARectTransformAndFindsItsCanvas) {
    auto canvas = MakeComponent<Canvas>("Canvas");
    auto image = MakeObject("Icon", canvas->gameObject())->AddComponent<Image>();
    EXPECT_TRUE(image->rectTransform());
    EXPECT_EQ(image->canvas(), canvas);
    EXPECT_TRUE(canvas->isRootCanvas());
}

TEST_F(UiGraphicTest, ColourChangesMarkVerticesOnlyWhenTheyChange) {
    auto image = MakeComponent<Image>("Icon");
    image->SetColor(Color::white());
    // White is already the colour of a new image, so setting it again marks nothing.
    EXPECT_EQ(image->verticesDirtyCount(), 0);
    image->SetColor(Color(1, 1, 1, 0.5f));
    EXPECT_EQ(image->verticesDirtyCount(), 1);
    EXPECT_FLOAT_EQ(image->color().a, 0.5f);
    // Fill amounts are clamped to 0..1: 1.5 becomes 1 and -1 becomes 0.
    image->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
}

TEST_F(UiGraphicTest, CanvasGroupAlphaIsClampedAndGroupsGateInteraction) {
    auto root = MakeComponent<CanvasGroup>("Menu");
    auto inner = MakeObject("Page", root->gameObject())->AddComponent<CanvasGroup>();
    auto leaf = MakeObject("Button", inner->gameObject());
    root->SetAlpha(2.0f);
    EXPECT_FLOAT_EQ(root->alpha(), 1.0f);
    root->SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(root->alpha(), 0.0f);

    // Root's alpha is 0 at this point, yet interaction is still allowed: alpha does not gate it.
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(*leaf));
    root->SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(*leaf));
    // Inner now cuts the chain above it, so the block set on root no longer reaches the leaf.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::GroupsAllowInteraction(*leaf));
    // A disabled group is passed over together with its ignore flag, so root's block applies to
    // the leaf again.
    inner->SetEnabled(false);
    EXPECT_FALSE(CanvasGroup::GroupsAllowInteraction(*leaf));
}

// Members are initialised in declaration order, so shader has to stay above the two fonts whose
// materials are built from it.
class UiTextTest : public testing::EngineFixture {
protected:
    Ref<Shader> shader = Shader::Create("TMP/Distance Field");
    Ref<TMP_FontAsset> serif = TMP_FontAsset::Create("Serif", Material::Create(shader));
    Ref<TMP_FontAsset> sans = TMP_FontAsset::Create("Sans", Material::Create(shader));
    Ref<TextMeshProUGUI> label = MakeComponent<TextMeshProUGUI>("Label");
};

TEST_F(UiTextTest, FontSetterTakesTheFontMaterialAndIgnoresTheSameFont) {
    label->SetFont(serif);
    EXPECT_EQ(label->fontSharedMaterial(), serif->material());
    // Font and style changes are measured against a count taken just beforehand, because earlier
    // setters may already have marked the layout.
    const int marks = label->layoutDirtyCount();
    label->SetFont(serif);
    EXPECT_EQ(label->layoutDirtyCount(), marks);
    label->SetFont(sans);
    EXPECT_EQ(label->font(), sans);
    EXPECT_EQ(label->layoutDirtyCount(), marks + 1);
}

TEST_F(UiTextTest, FontStyleFlagsChangeMarksLayout) {
    label->SetFontStyle(FontStyles::Bold | FontStyles::UpperCase);
    EXPECT_TRUE(HasFlag(label->fontStyle(), FontStyles::UpperCase));
    const int marks = label->layoutDirtyCount();
    label->SetFontStyle(label->fontStyle() & ~FontStyles::UpperCase);
    EXPECT_EQ(label->fontStyle(), FontStyles::Bold);
    EXPECT_EQ(label->layoutDirtyCount(), marks + 1);
    // The style is already plain Bold after the flag was cleared, so this call leaves the count
    // alone.
    label->SetFontStyle(FontStyles::Bold);
    EXPECT_EQ(label->layoutDirtyCount(), marks + 1);
}

TEST_F(UiTextTest, FontMaterialIsThisTextsOwnCopy) {
    label->SetFont(serif);
    auto own = label->fontMaterial();
    EXPECT_NE(own, serif->material());
    // The copy is made once and then kept: a second read returns the same material.
    EXPECT_EQ(label->fontMaterial(), own);
    auto clone = Instantiate(label);
    // A cloned label does not share the copy; it ends up with a material of its own.
    EXPECT_NE(clone->fontMaterial(), own);
    label->SetFontMaterial(sans->material());
    EXPECT_EQ(label->fontSharedMaterial(), sans->material());
}

TEST_F(UiTextTest, TextsHoldWhatWasSet) {
    label->SetText("Continue");
    label->SetFontSize(24);
    label->SetColor(Color::red());
    EXPECT_EQ(label->text(), "Continue");
    EXPECT_FLOAT_EQ(label->fontSize(), 24.0f);
    EXPECT_EQ(label->color(), Color::red());

    auto legacy = MakeComponent<Text>("Legacy");
    legacy->SetText("Level 3");
    EXPECT_EQ(legacy->text(), "Level 3");
}

}  // namespace
}  // namespace corvane::platform
