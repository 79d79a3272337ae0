/*
 * Works out a canvas's place in the hierarchy by walking its parent objects, and keeps the
 * forced-update count in the engine's UiRecord service, so canvases share one count.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiRecord.h"

namespace corvane::platform {

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject()->Parent();
    return parent == nullptr || !parent->GetComponentInParent<Canvas>(true);
}

Ref<Canvas> Canvas::rootCanvas() const {
    Ref<Canvas> root(const_cast<Canvas*>(this));
    for (const GameObject* object = gameObject()->Parent(); object != nullptr; object = object->Parent()) {
        if (auto canvas = object->GetComponent<Canvas>()) {
            // The walk goes on after a match, so the topmost canvas wins; with none above, the
            // canvas itself is returned.
            root = canvas;
        }
    }
    return root;
}

void Canvas::ForceUpdateCanvases() {
    ++Engine::Current().Service<UiRecord>().forcedCanvasUpdates;
}

int Canvas::ForcedUpdateCount() {
    return Engine::Current().Service<UiRecord>().forcedCanvasUpdates;
}

}  // namespace corvane::platform
