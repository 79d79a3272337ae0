#include "player/checkpoints/CheckpointId.h"

#include <array>
#include <cstddef>

namespace corvane {

std::string CheckpointIdText(const CheckpointState::Id& id) {
    // Byte positions in text order: the three groups reversed, then the rest in order.
    static constexpr std::array<std::size_t, 16> kOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < kOrder.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        const std::uint8_t byte = id[kOrder[i]];
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

}  // namespace corvane
