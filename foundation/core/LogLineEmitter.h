#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

class LogLineEmitter : public platform::Behaviour {
public:
    static constexpr const char* kLine = "LogLineEmitter: emitted";

    // Writes one fixed information line without context; the sender is ignored. Meant to be wired to scene
    // events in content.
    void Emit(const platform::Object* sender);
};

}  // namespace corvane
