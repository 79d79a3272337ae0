#include "foundation/core/LayerMaskContains.h"

namespace corvane {

bool LayerMaskContains(const platform::Ref<platform::GameObject>& object, std::int32_t mask) {
    // Unsigned, with an explicit modulo: a shift by 31 must not overflow and one by 32 or more is undefined.
    const auto layer = static_cast<std::uint32_t>(object->layer()) % 32u;
    return (static_cast<std::uint32_t>(mask) & (1u << layer)) != 0u;
}

}  // namespace corvane
