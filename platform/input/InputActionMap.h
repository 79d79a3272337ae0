#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/InputAction.h"

namespace corvane::platform {

class InputActionAsset;

// A named group of actions switched together. Maps are shared objects owned by their asset.
class InputActionMap : public std::enable_shared_from_this<InputActionMap> {
public:
    explicit InputActionMap(std::string name);
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    const std::string& name() const { return name_; }
    // The asset the map belongs to; empty for a map made on its own or once the asset is destroyed.
    Ref<InputActionAsset> asset() const { return asset_; }
    const std::vector<std::shared_ptr<InputAction>>& actions() const { return actions_; }

    // Adds an action to a map held by a std::shared_ptr. A second action of the same name throws ArgumentError.
    std::shared_ptr<InputAction> AddAction(std::string name, InputActionType type = InputActionType::Value,
                                           const std::string& binding = {}, const std::string& processors = {},
                                           std::string expectedControlType = {});
    // The action of that name (case does not matter); empty, or ArgumentError when asked to throw.
    std::shared_ptr<InputAction> FindAction(std::string_view name, bool throwIfNotFound = false) const;

    // True while any of its actions is enabled.
    bool enabled() const;
    // Enabling a map whose actions are all enabled does nothing; otherwise it enables the others. Disabling a
    // map with no enabled action does nothing; otherwise it disables the enabled ones.
    void Enable();
    void Disable();

private:
    friend class InputActionAsset;

    std::string name_;
    Ref<InputActionAsset> asset_;
    std::vector<std::shared_ptr<InputAction>> actions_;
};

}  // namespace corvane::platform
