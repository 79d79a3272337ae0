/*
 * Forwards every read and write to the material call of the matching type, with the material and
 * the property id both coming from the base class's caches.
 */
#include "foundation/materials/MaterialPropertyAccessors.h"

namespace corvane {

void ColorPropertyAccessor::Set(const platform::Color& value) {
    // Material() is evaluated before the arguments, so when it throws, the id is not looked up and
    // nothing is written.
    Material()->SetColor(PropertyId(), value);
}

platform::Color ColorPropertyAccessor::Get() {
    return Material()->GetColor(PropertyId());
}

void FloatPropertyAccessor::Set(const float& value) {
    Material()->SetFloat(PropertyId(), value);
}

float FloatPropertyAccessor::Get() {
    return Material()->GetFloat(PropertyId());
}

void IntPropertyAccessor::Set(const int& value) {
    Material()->SetInt(PropertyId(), value);
}

int IntPropertyAccessor::Get() {
    return Material()->GetInt(PropertyId());
}

void VectorPropertyAccessor::Set(const platform::Vector4& value) {
    Material()->SetVector(PropertyId(), value);
}

platform::Vector4 VectorPropertyAccessor::Get() {
    return Material()->GetVector(PropertyId());
}

}  // namespace corvane
