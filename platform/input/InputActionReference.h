#pragma once

#include <memory>
#include <string_view>

#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"

namespace corvane::platform {

// An asset naming one action, as components hold their actions. The reference is an engine object with its
// own liveness; the action it names stays readable as long as the reference holds it.
class InputActionReference : public ScriptableObject {
public:
    // A reference owned by the engine; `action` may be empty.
    static Ref<InputActionReference> Create(std::shared_ptr<InputAction> action);

    void Set(std::shared_ptr<InputAction> action);
    // The action "mapName/actionName" of the asset. An empty asset throws ArgumentNullError, a missing map or
    // action ArgumentError.
    void Set(const Ref<InputActionAsset>& asset, std::string_view mapName, std::string_view actionName);

    // The asset of the action's map (empty for an action made on its own, or once destroyed).
    Ref<InputActionAsset> asset() const;
    const std::shared_ptr<InputAction>& action() const { return action_; }

private:
    std::shared_ptr<InputAction> action_;
};

}  // namespace corvane::platform
