#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIBehaviour.h"

namespace corvane::platform {

class Canvas;

// Base of everything the UI would draw: a colour (its alpha is the element's opacity), an optional material
// and the raycast flag. It needs a RectTransform and adds one on Awake when the object has none. Changes are
// recorded as dirty counts that a host or test can read.
class Graphic : public UIBehaviour {
public:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

    void Awake() override;

    Color color() const { return color_; }
    void SetColor(const Color& color);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    Ref<Material> material() const { return material_; }
    void SetMaterial(const Ref<Material>& material);

    Ref<RectTransform> rectTransform() const { return GetComponent<RectTransform>(); }
    // The nearest canvas above (or on) this element.
    Ref<Canvas> canvas() const;

    void SetAllDirty();
    void SetVerticesDirty() { ++verticesDirtyCount_; }
    void SetLayoutDirty() { ++layoutDirtyCount_; }
    void SetMaterialDirty() { ++materialDirtyCount_; }
    int verticesDirtyCount() const { return verticesDirtyCount_; }
    int layoutDirtyCount() const { return layoutDirtyCount_; }
    int materialDirtyCount() const { return materialDirtyCount_; }

private:
    Color color_ = Color::white();
    Ref<Material> material_;
    bool raycastTarget_ = true;
    int verticesDirtyCount_ = 0;
    int layoutDirtyCount_ = 0;
    int materialDirtyCount_ = 0;
};

}  // namespace corvane::platform
