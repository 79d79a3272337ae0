/*
 * Hashes parameter names with a CRC table built at compile time and keeps one float per hash,
 * whatever the parameter's type. Set updates the current value and also appends to the change log.
 */
#include "platform/render/Animator.h"

#include <array>
#include <cstdint>

namespace corvane::platform {

namespace {
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();
}  // namespace

// The change log is left out on purpose of the copied state: a copy starts with the same values
// but an empty history.
Animator::Animator(const Animator& other) : Behaviour(other), values_(other.values_), speed_(other.speed_) {}

int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char ch : name) {
        crc = kCrcTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    }
    // An empty name skips the loop and hashes to 0.
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::Set(int id, AnimatorControllerParameterType type, float value) {
    values_[id] = value;
    changes_.push_back({id, type, value});
}

float Animator::Get(int id) const {
    auto it = values_.find(id);
    // A parameter that was never set reads as 0, so GetBool gives false for it.
    return it != values_.end() ? it->second : 0.0f;
}

}  // namespace corvane::platform
