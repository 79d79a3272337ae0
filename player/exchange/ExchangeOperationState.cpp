/*
 * Maps each operation state to the word that the operation's state errors print; a number outside
 * the enumerators falls past the switch to Unknown.
 */
#include "player/exchange/ExchangeOperationState.h"

namespace corvane {

const char* ToString(ExchangeOperationState state) {
    switch (state) {
        case ExchangeOperationState::Idle:
            return "Idle";
        case ExchangeOperationState::Running:
            return "Running";
        case ExchangeOperationState::Completed:
            return "Completed";
        case ExchangeOperationState::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

}  // namespace corvane
