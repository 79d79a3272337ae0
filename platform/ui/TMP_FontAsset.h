#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace corvane::platform {

// A font for the TextMeshPro-style text: a name and the material its glyphs are drawn with.
class TMP_FontAsset : public Object {  // NOLINT(readability-identifier-naming): the kit's name
public:
    explicit TMP_FontAsset(std::string name, Ref<Material> material = {})
        : Object(std::move(name)), material_(std::move(material)) {}

    static Ref<TMP_FontAsset> Create(std::string name, Ref<Material> material = {}) {
        return Engine::Current().AdoptAsset(std::make_unique<TMP_FontAsset>(std::move(name), std::move(material)));
    }

    Ref<Material> material() const { return material_; }
    void SetMaterial(const Ref<Material>& material) { material_ = material; }

private:
    Ref<Material> material_;
};

}  // namespace corvane::platform
