#pragma once

#include "platform/core/Ref.h"

namespace corvane::platform {

class Selectable;

// How a selectable finds its neighbours for navigation moves. Mode values are the engine's (flags:
// Horizontal 1 and Vertical 2 combine into Automatic 3).
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    bool wrapAround = false;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return {}; }
};

}  // namespace corvane::platform
