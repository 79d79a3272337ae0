#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Removes its own object as soon as it is set up (editor-only helpers that must not reach play).
class SelfRemover : public platform::Behaviour {
public:
    bool removeSelf = true;

    void Awake() override;
};

}  // namespace corvane
