#pragma once

#include "frontend/components/PreviewItemAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace corvane {

// Shows one item at a time as an instance of its prefab under the anchor.
class ItemPreviewer : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> Anchor;
    platform::Ref<PreviewItemAsset> CurrentItem;
    platform::Ref<platform::GameObject> CurrentInstance;

    // The shown item again does nothing. Otherwise the old instance is destroyed and the new item's prefab
    // instantiated; an empty item raises a null-reference error after the old instance is gone.
    void Show(const platform::Ref<PreviewItemAsset>& item);
};

}  // namespace corvane
