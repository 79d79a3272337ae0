#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Ray.h"
#include "player/aim/IRaySource.h"
#include "player/hover/IInteractable.h"

namespace corvane::testing {

// A ray the test points where it likes.
class FixedRay : public IRaySource {
public:
    platform::Ray ray;
    platform::Ray GetRay() const override { return ray; }
};

// Records what it is told: "on", "off" and "use".
class RecordingInteractable : public platform::Behaviour, public IInteractable {
public:
    bool hoverable = true;
    std::vector<std::string> calls;

    bool IsHoverable() const override { return hoverable; }
    void SetHovered(bool hovered) override { calls.push_back(hovered ? "on" : "off"); }
    void Interact() override { calls.push_back("use"); }
};

}  // namespace corvane::testing
