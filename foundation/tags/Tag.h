#pragma once

#include <string>
#include <utility>

#include "platform/core/ScriptableObject.h"

namespace corvane {

// One kind of object (the player, a spawn point). Tags are compared by identity.
class Tag : public platform::ScriptableObject {
public:
    Tag() = default;
    explicit Tag(std::string name) : ScriptableObject(std::move(name)) {}
};

}  // namespace corvane
