#pragma once

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// A font of the basic UI text.
class Font : public Object {
public:
    explicit Font(std::string name) : Object(std::move(name)) {}
    static Ref<Font> Create(std::string name) {
        return Engine::Current().AdoptAsset(std::make_unique<Font>(std::move(name)));
    }
};

}  // namespace corvane::platform
