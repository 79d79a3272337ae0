/*
 * Copies the component's fields and its forward axis into shader globals through property ids
 * looked up once. Globals are shared by all materials that read them, so if several of these
 * components are enabled, the one that applied last decides the values.
 */
#include "presentation/shaders/GlobalShaderParameters.h"

#include "platform/core/Transform.h"
#include "platform/math/Vector4.h"
#include "platform/render/Shader.h"

namespace corvane {

using namespace corvane::platform;

// Looked up during static initialization, so each frame passes integers instead of hashing names.
// The names array counts from 0, so parameter 1 takes index 0 and parameter 6 index 5.
const int GlobalShaderParameters::DirectionPropertyId = Shader::PropertyToID(kDirectionProperty);
const int GlobalShaderParameters::FloatParameter1PropertyId = Shader::PropertyToID(kFloatProperties[0]);
const int GlobalShaderParameters::FloatParameter2PropertyId = Shader::PropertyToID(kFloatProperties[1]);
const int GlobalShaderParameters::FloatParameter3PropertyId = Shader::PropertyToID(kFloatProperties[2]);
const int GlobalShaderParameters::FloatParameter4PropertyId = Shader::PropertyToID(kFloatProperties[3]);
const int GlobalShaderParameters::FloatParameter5PropertyId = Shader::PropertyToID(kFloatProperties[4]);
const int GlobalShaderParameters::FloatParameter6PropertyId = Shader::PropertyToID(kFloatProperties[5]);
const int GlobalShaderParameters::TogglePropertyId = Shader::PropertyToID(kToggleProperty);

void GlobalShaderParameters::Apply() {
    const Vector3 forward = transform()->forward();
    // The forward axis has unit length; w is 0 because this is a direction, which translation must
    // not affect. An unrotated transform gives (0, 0, 1, 0).
    Shader::SetGlobalVector(DirectionPropertyId, Vector4(forward.x, forward.y, forward.z, 0.0f));
    Shader::SetGlobalFloat(FloatParameter1PropertyId, FloatParameter1);
    Shader::SetGlobalFloat(FloatParameter2PropertyId, FloatParameter2);
    Shader::SetGlobalFloat(FloatParameter3PropertyId, FloatParameter3);
    Shader::SetGlobalFloat(FloatParameter4PropertyId, FloatParameter4);
    Shader::SetGlobalFloat(FloatParameter5PropertyId, FloatParameter5);
    Shader::SetGlobalFloat(FloatParameter6PropertyId, FloatParameter6);
    Shader::SetGlobalFloat(TogglePropertyId, Toggle ? 1.0f : 0.0f);
}

}  // namespace corvane
