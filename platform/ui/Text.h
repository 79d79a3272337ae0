/*
 * Holds the content and style of a basic UI text, with setters that mark the graphic dirty on
 * change.
 */
#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace corvane::platform {

// Values run row by row, three to a row, so dividing by 3 gives the row and the remainder the
// column: MiddleRight is 5, row 1, column 2.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// The basic UI text.
class Text : public Graphic {
public:
    Text() = default;
    Text(const Text& other) = default;

    // The reference follows later SetText calls; copy the string to keep the old one.
    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    Ref<Font> font() const { return font_; }
    void SetFont(const Ref<Font>& font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);

private:
    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
};

}  // namespace corvane::platform
