/*
 * Gives each registered run the next free table index, counting from 1 under a mutex; a full table
 * stores nothing and answers kNone.
 */
#include <mutex>

#include "platform/tween/PlainTweenState.h"

namespace corvane::platform {

std::array<PlainRuns::Run, PlainRuns::kCapacity> PlainRuns::table_{};

std::uint16_t PlainRuns::Register(Run run) {
    static std::mutex mutex;
    static std::size_t used = 1;  // index 0 is kNone
    const std::lock_guard lock(mutex);
    if (used == kCapacity) {
        return kNone;
    }
    table_[used] = run;
    return static_cast<std::uint16_t>(used++);
}

}  // namespace corvane::platform
