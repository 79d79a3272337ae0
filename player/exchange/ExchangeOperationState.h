/*
 * Names the stages an operation passes through, from idle to completed or cancelled.
 */
#pragma once

#include <cstdint>

namespace corvane {

enum class ExchangeOperationState : std::int32_t {
    Idle = 0,
    Running = 1,
    Completed = 2,  // final
    Cancelled = 3,  // final
};

const char* ToString(ExchangeOperationState state);

}  // namespace corvane
