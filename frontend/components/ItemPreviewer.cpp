/*
 * Swaps the previewed prefab instance when a different item arrives, remembering both item and
 * instance for the next call to compare and destroy.
 */
#include "frontend/components/ItemPreviewer.h"

#include "platform/core/Instantiate.h"

namespace corvane {

using namespace corvane::platform;

void ItemPreviewer::Show(const Ref<PreviewItemAsset>& item) {
    if (item == CurrentItem) {
        return;
    }
    CurrentItem = item;
    if (CurrentInstance) {
        platform::Destroy(CurrentInstance);
    }
    CurrentInstance = Instantiate(item->Prefab, Anchor);
}

}  // namespace corvane
