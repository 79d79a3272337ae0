#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The checkpoint last reached in the current level, held in memory only (never saved).
class CheckpointState {
public:
    // A checkpoint's 16-byte id.
    using Id = std::array<std::uint8_t, 16>;

    // Empty until a checkpoint records itself.
    std::optional<Id> Value;
};

}  // namespace corvane
