#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// Base of data assets. Assets registered by content are owned by the catalogue; those made at run time by
// CreateInstance are owned by the engine until destroyed.
class ScriptableObject : public Object {
public:
    ScriptableObject() = default;
    explicit ScriptableObject(std::string name) : Object(std::move(name)) {}

    template <class T, class... Args>
    static Ref<T> CreateInstance(Args&&... args) {
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        return Engine::Current().AdoptAsset(std::move(asset));
    }
};

}  // namespace corvane::platform
