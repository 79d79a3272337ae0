/*
 * The colour and material setters ignore equal values, so those dirty counts rise only on a real
 * change; SetAllDirty raises all three counts unconditionally.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace corvane::platform {

void Graphic::Awake() {
    // An existing rectangle is left alone, which keeps its anchors and size.
    if (!GetComponent<RectTransform>()) {
        gameObject()->AddComponent<RectTransform>();
    }
}

void Graphic::SetColor(const Color& color) {
    if (color_ == color) {
        return;
    }
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetMaterial(const Ref<Material>& material) {
    if (material_ == material) {
        return;
    }
    material_ = material;
    SetMaterialDirty();
}

Ref<Canvas> Graphic::canvas() const {
    return GetComponentInParent<Canvas>(true);
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

}  // namespace corvane::platform
