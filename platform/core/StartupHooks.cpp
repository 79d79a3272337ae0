/*
 * Collects start-up callbacks and passes them to Engine::Guard in registration order.
 */
#include "platform/core/StartupHooks.h"

#include <vector>

#include "platform/core/Engine.h"

namespace corvane::platform {

namespace {
// Built on first call, so registration from another file's static initialiser works in any order.
std::vector<std::function<void()>>& Hooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

bool StartupHooks::Register(std::function<void()> hook) {
    Hooks().push_back(std::move(hook));
    return true;
}

void StartupHooks::RunAll() {
    for (const auto& hook : Hooks()) {
        Engine::Guard(nullptr, hook);
    }
}

}  // namespace corvane::platform
