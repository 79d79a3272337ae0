#pragma once

#include <string>

#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TMP_FontAsset.h"

namespace corvane::platform {

// Style flags of TextMeshPro-style text (combinable).
enum class FontStyles : int {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
    Superscript = 128,
    Subscript = 256,
    Highlight = 512,
};
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr FontStyles operator~(FontStyles a) {
    return static_cast<FontStyles>(~static_cast<int>(a));
}
constexpr bool HasFlag(FontStyles styles, FontStyles flag) {
    return (styles & flag) == flag;
}

// Horizontal and vertical placement, with the kit's values.
enum class TextAlignmentOptions : int {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    Left = 513,
    Center = 514,
    Right = 516,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
};

// The TextMeshPro-style text: what it shows and how. Setting the font also takes the font's material; a
// setter given the value already held does nothing (no dirty mark), as in the kit.
class TMP_Text : public Graphic {  // NOLINT(readability-identifier-naming): the kit's name
public:
    TMP_Text() = default;
    TMP_Text(const TMP_Text& other) = default;

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);

    Ref<TMP_FontAsset> font() const { return font_; }
    void SetFont(const Ref<TMP_FontAsset>& font);
    // The shared material, and this text's own copy of it (made on first read, as the kit does).
    Ref<Material> fontSharedMaterial() const { return fontSharedMaterial_; }
    void SetFontSharedMaterial(const Ref<Material>& material);
    Ref<Material> fontMaterial();
    void SetFontMaterial(const Ref<Material>& material) { SetFontSharedMaterial(material); }

    float fontSize() const { return fontSize_; }
    void SetFontSize(float size);
    FontStyles fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyles style);
    TextAlignmentOptions alignment() const { return alignment_; }
    void SetAlignment(TextAlignmentOptions alignment);
    bool enableWordWrapping() const { return enableWordWrapping_; }
    void SetEnableWordWrapping(bool wrap);

    // Re-lays the text out at once; counted for tests and the host.
    void ForceMeshUpdate() { ++meshUpdateCount_; }
    int meshUpdateCount() const { return meshUpdateCount_; }

private:
    std::string text_;
    Ref<TMP_FontAsset> font_;
    Ref<Material> fontSharedMaterial_;
    // The text whose copy the shared material is; a copied text does not own its original's copy.
    const TMP_Text* materialOwner_ = nullptr;
    float fontSize_ = 36.0f;
    FontStyles fontStyle_ = FontStyles::Normal;
    TextAlignmentOptions alignment_ = TextAlignmentOptions::TopLeft;
    bool enableWordWrapping_ = true;
    int meshUpdateCount_ = 0;
};

// The text on a UI canvas.
class TextMeshProUGUI : public TMP_Text {
public:
    TextMeshProUGUI() = default;
    TextMeshProUGUI(const TextMeshProUGUI& other) = default;
};

// The text placed in the world.
class TextMeshPro : public TMP_Text {
public:
    TextMeshPro() = default;
    TextMeshPro(const TextMeshPro& other) = default;
};

}  // namespace corvane::platform
