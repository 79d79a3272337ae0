/*
 * Setters store a changed value and mark just what it affects: layout, vertices or material. The
 * material is shared until fontMaterial is read, which swaps in a private copy and records this
 * text as its owner.
 */
#include "platform/ui/TMP_Text.h"

namespace corvane::platform {

void TMP_Text::SetText(const std::string& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    SetLayoutDirty();
    SetVerticesDirty();
}

void TMP_Text::SetFont(const Ref<TMP_FontAsset>& font) {
    if (font_ == font) {
        return;
    }
    font_ = font;
    fontSharedMaterial_ = font ? font->material() : Ref<Material>();
    // Forgetting the owner makes the next fontMaterial call copy the new material, so the caller
    // does not get the font's own to edit.
    materialOwner_ = nullptr;
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void TMP_Text::SetFontSharedMaterial(const Ref<Material>& material) {
    if (fontSharedMaterial_ == material) {
        return;
    }
    fontSharedMaterial_ = material;
    materialOwner_ = nullptr;
    SetMaterialDirty();
}

Ref<Material> TMP_Text::fontMaterial() {
    // A copied text still carries the original's pointer here, so the comparison fails and it
    // makes its own copy.
    if (fontSharedMaterial_ && materialOwner_ != this) {
        auto copy = Material::Create(fontSharedMaterial_);
        copy->SetName(fontSharedMaterial_->name() + " (Instance)");
        fontSharedMaterial_ = copy;
        materialOwner_ = this;
    }
    return fontSharedMaterial_;
}

void TMP_Text::SetFontSize(float size) {
    if (fontSize_ == size) {
        return;
    }
    fontSize_ = size;
    SetLayoutDirty();
    SetVerticesDirty();
}

void TMP_Text::SetFontStyle(FontStyles style) {
    if (fontStyle_ == style) {
        return;
    }
    fontStyle_ = style;
    SetLayoutDirty();
    SetVerticesDirty();
}

void TMP_Text::SetAlignment(TextAlignmentOptions alignment) {
    if (alignment_ == alignment) {
        return;
    }
    alignment_ = alignment;
    // Alignment moves the glyphs without changing the size the text asks for, so layout is left
    // alone.
    SetVerticesDirty();
}

void TMP_Text::SetEnableWordWrapping(bool wrap) {
    if (enableWordWrapping_ == wrap) {
        return;
    }
    enableWordWrapping_ = wrap;
    SetLayoutDirty();
}

}  // namespace corvane::platform
