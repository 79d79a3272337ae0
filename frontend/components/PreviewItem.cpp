#include "frontend/components/PreviewItem.h"

#include "platform/core/Engine.h"

namespace corvane {

using namespace corvane::platform;

void PreviewItem::Start() {
    FindPreviewer();
}

void PreviewItem::OnMenuStartState(std::int32_t startState) {
    if (startState == 1) {
        ShowSelf();
    }
}

void PreviewItem::ShowSelf() {
    // The page may tell its start state before this component has started.
    FindPreviewer();
    Previewer->Show(Item);
}

void PreviewItem::FindPreviewer() {
    if (!Previewer) {
        Previewer = Engine::Current().FindObjectOfType<ItemPreviewer>(false);
    }
}

}  // namespace corvane
