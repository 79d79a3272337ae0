/*
 * Both entry points append to lists in the engine's UiRecord, one entry per call, so repeated
 * requests are not merged here.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/ui/UiRecord.h"

namespace corvane::platform {

void LayoutRebuilder::ForceRebuildLayoutImmediate(const Ref<RectTransform>& layoutRoot) {
    // An empty root is an error here, while MarkLayoutForRebuild ignores an empty rect.
    if (!layoutRoot) {
        throw ArgumentNullError("layoutRoot");
    }
    Engine::Current().Service<UiRecord>().layoutRebuilds.push_back(layoutRoot);
}

void LayoutRebuilder::MarkLayoutForRebuild(const Ref<RectTransform>& rect) {
    if (!rect) {
        return;
    }
    Engine::Current().Service<UiRecord>().layoutMarks.push_back(rect);
}

}  // namespace corvane::platform
