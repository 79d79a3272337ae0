#pragma once

#include "player/hover/IHoverable.h"

namespace corvane {

// An object that does something when the player uses it while aiming at it; only while it is hoverable.
class IInteractable : public IHoverable {
public:
    virtual void Interact() = 0;
};

}  // namespace corvane
