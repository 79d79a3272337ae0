#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"

namespace corvane::platform {

// The layout system's entry points. Layout is not computed here: requests are recorded in the engine's
// UiRecord for the host and tests.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(const Ref<RectTransform>& layoutRoot);
    static void MarkLayoutForRebuild(const Ref<RectTransform>& rect);
};

}  // namespace corvane::platform
