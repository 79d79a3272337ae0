#pragma once

#include <string>

#include "platform/core/ScriptableObject.h"

namespace corvane {

// Names a reaction; reactions match it by identity (the same asset), never by its content.
class ReactionKey : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // For whoever edits the content; the game never reads it.
    std::string description;
};

}  // namespace corvane
