#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/ScrollRect.h"

namespace corvane {

// Moves a scroll rect's vertical normalized position at a steady speed of scaled time (credits roll).
class AutoScroll : public platform::Behaviour {
public:
    platform::Ref<platform::ScrollRect> Scroll;
    // Normalized units per second; the position is not clamped, so it runs past the ends.
    float Speed = 1.0f;
    float StartPosition = 0.0f;

    void ResetPosition();
    void Update() override;
};

}  // namespace corvane
