/*
 * Keeps a named group of actions and switches them as a unit. AddAction uses FindAction to keep
 * names unique, then links each new action back to the map. The map stores no enabled flag: its
 * state is worked out from the actions on each query, so switching a single action also changes
 * what the map reports.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/input/InputNames.h"

namespace corvane::platform {

InputActionMap::InputActionMap(std::string name) : name_(std::move(name)) {}

std::shared_ptr<InputAction> InputActionMap::AddAction(std::string name, InputActionType type,
                                                       const std::string& binding, const std::string& processors,
                                                       std::string expectedControlType) {
    // The lock comes back empty for a map on the stack or one still being constructed, and the
    // back link set below needs a shared owner.
    auto self = weak_from_this().lock();
    if (!self) {
        throw InvalidOperationError("Cannot add action '" + name + "': a map must be held by a std::shared_ptr");
    }
    if (name.empty()) {
        throw ArgumentError("An action needs a name (map '" + name_ + "')", "name");
    }
    if (FindAction(name)) {
        throw ArgumentError("Map '" + name_ + "' already has an action named '" + name + "'", "name");
    }
    auto action =
        std::make_shared<InputAction>(std::move(name), type, binding, processors, std::move(expectedControlType));
    action->map_ = self;
    actions_.push_back(action);
    return action;
}

std::shared_ptr<InputAction> InputActionMap::FindAction(std::string_view name, bool throwIfNotFound) const {
    for (const auto& action : actions_) {
        if (NamesEqual(action->name(), name)) {
            return action;
        }
    }
    if (throwIfNotFound) {
        throw ArgumentError("No action named '" + std::string(name) + "' in action map '" + name_ + "'", "name");
    }
    return nullptr;
}

bool InputActionMap::enabled() const {
    // A map without actions reports false, even right after Enable.
    return std::any_of(actions_.begin(), actions_.end(), [](const auto& action) { return action->enabled(); });
}

void InputActionMap::Enable() {
    // Actions enabled by a callback of an earlier one are skipped by their own no-op test.
    const auto actions = actions_;
    for (const auto& action : actions) {
        action->Enable();
    }
}

void InputActionMap::Disable() {
    // Looping over a copy keeps the iterators valid if a callback adds an action to this map; such
    // an action is not visited.
    const auto actions = actions_;
    for (const auto& action : actions) {
        action->Disable();
    }
}

}  // namespace corvane::platform
