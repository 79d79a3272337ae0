#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// What the instanced-rendering kit draws many copies of.
class GPUInstancerPrototype : public Object {
public:
    explicit GPUInstancerPrototype(std::string name) : Object(std::move(name)) {}
    static Ref<GPUInstancerPrototype> Create(std::string name) {
        return Engine::Current().AdoptAsset(std::make_unique<GPUInstancerPrototype>(std::move(name)));
    }
};

// Marks a prefab as drawn by the kit and names its prototype.
class GPUInstancerPrefab : public Component {
public:
    GPUInstancerPrefab() = default;
    GPUInstancerPrefab(const GPUInstancerPrefab& other) = default;

    Ref<GPUInstancerPrototype> prefabPrototype() const { return prefabPrototype_; }
    void SetPrefabPrototype(const Ref<GPUInstancerPrototype>& prototype) { prefabPrototype_ = prototype; }

private:
    Ref<GPUInstancerPrototype> prefabPrototype_;
};

}  // namespace corvane::platform
