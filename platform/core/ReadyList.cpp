/*
 * Grows the list's array, keeping its entries in order and never shrinking it.
 */
#include "platform/core/ReadyList.h"

#include <algorithm>

namespace corvane::platform {

void ReadyList::Reserve(std::size_t count) {
    if (count <= capacity_) {
        return;
    }
    // Doubling keeps regrowth rare: asking for 65 at capacity 64 gives 128.
    const std::size_t capacity = std::max<std::size_t>({count, capacity_ * 2, 64});
    auto data = std::make_unique<RoutineState*[]>(capacity);
    std::copy(begin(), end(), data.get());
    data_ = std::move(data);
    capacity_ = capacity;
}

}  // namespace corvane::platform
