/*
 * Builds tweens that read and write one shader property of a material, as a float, a color or a
 * vector. The overloads taking a name turn it into an id and call the ones taking an id. Those
 * look for the property first and then give BoundTween a getter and a setter that capture just the
 * id and receive the material as an argument.
 */
#include "platform/tween/MaterialTweens.h"

#include "platform/render/Shader.h"
#include "platform/tween/BoundTween.h"

namespace corvane::platform {

namespace {

// A reference that tests false is not reported as lacking the property. The tween is then still
// built, and the lost target comes to light in the update instead of being hidden behind an empty
// handle.
bool Lacks(const Ref<Material>& material, int propertyId) {
    return material && !material->HasProperty(propertyId);
}

}  // namespace

ValueTween<float> TweenFloat(const Ref<Material>& material, float endValue, int propertyId, float duration) {
    // The property is looked for here, at creation; the getter and setter below do not look again.
    if (Lacks(material, propertyId)) {
        return ValueTween<float>();
    }
    return BoundTween(
        material, endValue, duration, [propertyId](Material& m) { return m.GetFloat(propertyId); },
        [propertyId](Material& m, float v) { m.SetFloat(propertyId, v); });
}

// The name is resolved once, so the frames work with the id alone.
ValueTween<float> TweenFloat(const Ref<Material>& material, float endValue, std::string_view property, float duration) {
    return TweenFloat(material, endValue, Shader::PropertyToID(property), duration);
}

ValueTween<Color> TweenColor(const Ref<Material>& material, const Color& endValue, int propertyId, float duration) {
    if (Lacks(material, propertyId)) {
        return ValueTween<Color>();
    }
    return BoundTween(
        material, endValue, duration, [propertyId](Material& m) { return m.GetColor(propertyId); },
        [propertyId](Material& m, const Color& v) { m.SetColor(propertyId, v); });
}

ValueTween<Color> TweenColor(const Ref<Material>& material, const Color& endValue, std::string_view property,
                             float duration) {
    return TweenColor(material, endValue, Shader::PropertyToID(property), duration);
}

ValueTween<Vector4> TweenVector(const Ref<Material>& material, const Vector4& endValue, int propertyId,
                                float duration) {
    if (Lacks(material, propertyId)) {
        return ValueTween<Vector4>();
    }
    return BoundTween(
        material, endValue, duration, [propertyId](Material& m) { return m.GetVector(propertyId); },
        [propertyId](Material& m, const Vector4& v) { m.SetVector(propertyId, v); });
}

ValueTween<Vector4> TweenVector(const Ref<Material>& material, const Vector4& endValue, std::string_view property,
                                float duration) {
    return TweenVector(material, endValue, Shader::PropertyToID(property), duration);
}

}  // namespace corvane::platform
