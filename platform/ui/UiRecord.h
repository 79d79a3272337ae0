#pragma once

#include <vector>

#include "platform/core/Ref.h"

namespace corvane::platform {

class RectTransform;

// What the game asked of the UI's layout during this engine's life (an engine service).
struct UiRecord {
    int forcedCanvasUpdates = 0;
    std::vector<Ref<RectTransform>> layoutRebuilds;
    std::vector<Ref<RectTransform>> layoutMarks;
};

}  // namespace corvane::platform
