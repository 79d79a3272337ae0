/*
 * Each setter ignores a value already held and otherwise marks the graphic for the rebuild that
 * the change needs.
 */
#include "platform/ui/Text.h"

namespace corvane::platform {

void Text::SetText(const std::string& text) {
    if (text_ == text) {
        return;
    }
    text_ = text;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(const Ref<Font>& font) {
    if (font_ == font) {
        return;
    }
    font_ = font;
    // A new font can change the material as well as the glyphs and their sizes, so everything is
    // marked.
    SetAllDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) {
        return;
    }
    fontSize_ = size;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) {
        return;
    }
    fontStyle_ = style;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment_ == alignment) {
        return;
    }
    alignment_ = alignment;
    SetVerticesDirty();
}

}  // namespace corvane::platform
