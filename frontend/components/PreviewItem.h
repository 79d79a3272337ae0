#pragma once

#include <cstdint>

#include "frontend/components/ItemPreviewer.h"
#include "frontend/components/PreviewItemAsset.h"
#include "frontend/menu/MenuHandlers.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Puts its item on the previewer: when its page starts open, or on a UI event through ShowSelf.
class PreviewItem : public platform::Behaviour, public IMenuStartStateHandler {
public:
    platform::Ref<PreviewItemAsset> Item;
    // The first previewer of the loaded scenes when unset or destroyed.
    platform::Ref<ItemPreviewer> Previewer;

    void Start() override;
    // 1 (open) shows the item; other states do nothing.
    void OnMenuStartState(std::int32_t startState) override;
    void ShowSelf();

private:
    void FindPreviewer();
};

}  // namespace corvane
