/*
 * Pairs each accessor with its value type to make components that can be attached as they are; a
 * pair whose types disagree fails the template's constraints at compile time.
 */
#pragma once

#include "foundation/materials/MaterialPropertyAccessors.h"
#include "foundation/materials/MaterialPropertyBinding.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"

namespace corvane {

class ColorPropertyBinding final : public MaterialPropertyBinding<ColorPropertyAccessor, platform::Color> {};

class FloatPropertyBinding final : public MaterialPropertyBinding<FloatPropertyAccessor, float> {};

class IntPropertyBinding final : public MaterialPropertyBinding<IntPropertyAccessor, int> {};

class VectorPropertyBinding final : public MaterialPropertyBinding<VectorPropertyAccessor, platform::Vector4> {};

}  // namespace corvane
