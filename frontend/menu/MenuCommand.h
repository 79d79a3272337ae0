#pragma once

#include <functional>

#include "frontend/menu/Menu.h"
#include "platform/core/Ref.h"

namespace corvane {

// One queued request of the menu stack, executed by the stack's update.
struct MenuCommand {
    // Empty for a close-all command.
    platform::Ref<corvane::Menu> Menu;
    // The stack operation to run with `Menu`; true when it was done.
    std::function<bool(const platform::Ref<corvane::Menu>&)> Operation;
    // Told the operation's result when set.
    std::function<void(bool)> Completed;
};

}  // namespace corvane
