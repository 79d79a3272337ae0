#include "platform/core/StaticState.h"

#include <vector>

namespace corvane::platform {

namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void StaticState::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void StaticState::ResetAll() {
    // A reset may register further holders (first use of another class); walk by index.
    auto& resets = Resets();
    for (std::size_t i = 0; i < resets.size(); ++i) {
        auto reset = resets[i];
        reset();
    }
}

}  // namespace corvane::platform
