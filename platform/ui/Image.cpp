/*
 * A new sprite dirties layout, vertices and material; a new fill amount dirties vertices only.
 */
#include "platform/ui/Image.h"

#include <algorithm>

namespace corvane::platform {

void Image::SetSprite(const Ref<Sprite>& sprite) {
    if (sprite_ == sprite) {
        return;
    }
    sprite_ = sprite;
    SetAllDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamping precedes the comparison: 1.5 on a full image becomes 1, equals the stored value and
    // dirties nothing.
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    if (clamped == fillAmount_) {
        return;
    }
    fillAmount_ = clamped;
    SetVerticesDirty();
}

}  // namespace corvane::platform
