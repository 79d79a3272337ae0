/*
 * Holds one action and takes its name from it. Create and the lookup by names both end in the
 * one-argument Set, and the asset is found through the action's map on each call instead of being
 * stored.
 */
#include "platform/input/InputActionReference.h"

#include "platform/core/Errors.h"

namespace corvane::platform {

Ref<InputActionReference> InputActionReference::Create(std::shared_ptr<InputAction> action) {
    auto reference = ScriptableObject::CreateInstance<InputActionReference>();
    reference->Set(std::move(action));
    return reference;
}

void InputActionReference::Set(std::shared_ptr<InputAction> action) {
    if (action) {
        // Action "Move" in map "Main" gives "Main/Move". Passing an empty action clears the
        // reference but leaves the previous name.
        const auto map = action->actionMap();
        SetName(map ? map->name() + "/" + action->name() : action->name());
    }
    action_ = std::move(action);
}

void InputActionReference::Set(const Ref<InputActionAsset>& asset, std::string_view mapName,
                               std::string_view actionName) {
    if (!asset) {
        throw ArgumentNullError("asset");
    }
    // Both lookups throw on a miss, so a failure leaves the old action in place.
    Set(asset->FindActionMap(mapName, true)->FindAction(actionName, true));
}

Ref<InputActionAsset> InputActionReference::asset() const {
    if (!action_) {
        return {};
    }
    const auto map = action_->actionMap();
    return map ? map->asset() : Ref<InputActionAsset>();
}

}  // namespace corvane::platform
