#pragma once

#include <string>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// A clip of the engine's own audio (not the sound engine): an asset known by its name.
class AudioClip : public Object {
public:
    explicit AudioClip(std::string name) : Object(std::move(name)) {}

    // A clip owned by the running Engine.
    static Ref<AudioClip> Create(std::string name);
};

}  // namespace corvane::platform
