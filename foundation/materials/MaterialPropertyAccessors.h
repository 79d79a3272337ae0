/*
 * Gives the accessor template one concrete class per value type, each adding just the typed read
 * and write while construction and caching stay in the base.
 */
#pragma once

#include <string>

#include "foundation/materials/MaterialPropertyAccessor.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector4.h"
#include "platform/render/Renderer.h"

namespace corvane {

class ColorPropertyAccessor final : public MaterialPropertyAccessor<platform::Color> {
public:
    using MaterialPropertyAccessor::MaterialPropertyAccessor;
    void Set(const platform::Color& value) override;
    platform::Color Get() override;
};

class FloatPropertyAccessor final : public MaterialPropertyAccessor<float> {
public:
    using MaterialPropertyAccessor::MaterialPropertyAccessor;
    // Takes a reference even for a small type, since the base declares Set(const T&) and a
    // by-value parameter would not override it.
    void Set(const float& value) override;
    float Get() override;
};

class IntPropertyAccessor final : public MaterialPropertyAccessor<int> {
public:
    using MaterialPropertyAccessor::MaterialPropertyAccessor;
    void Set(const int& value) override;
    int Get() override;
};

class VectorPropertyAccessor final : public MaterialPropertyAccessor<platform::Vector4> {
public:
    using MaterialPropertyAccessor::MaterialPropertyAccessor;
    void Set(const platform::Vector4& value) override;
    platform::Vector4 Get() override;
};

}  // namespace corvane
