#pragma once

#include <string_view>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Material.h"
#include "platform/tween/ValueTween.h"

namespace corvane::platform {

// Tweens of a material property, by shader property id or by name. A material whose shader lacks the property
// gives no tween: an empty handle (IsEmpty), with nothing logged. A missing or destroyed material gives a
// tween that reports its lost target in the kit's next update, like every bound tween.

ValueTween<float> TweenFloat(const Ref<Material>& material, float endValue, int propertyId, float duration);
ValueTween<float> TweenFloat(const Ref<Material>& material, float endValue, std::string_view property, float duration);
ValueTween<Color> TweenColor(const Ref<Material>& material, const Color& endValue, int propertyId, float duration);
ValueTween<Color> TweenColor(const Ref<Material>& material, const Color& endValue, std::string_view property,
                             float duration);
ValueTween<Vector4> TweenVector(const Ref<Material>& material, const Vector4& endValue, int propertyId, float duration);
ValueTween<Vector4> TweenVector(const Ref<Material>& material, const Vector4& endValue, std::string_view property,
                                float duration);

}  // namespace corvane::platform
