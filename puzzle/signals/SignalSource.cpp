/*
 * Stores before raising, so a handler that sets the same value again causes no second event.
 */
#include "puzzle/signals/SignalSource.h"

namespace corvane {

void SignalSource::SetState(bool value) {
    if (value == *runtime_->state) {
        return;
    }
    *runtime_->state = value;
    StateChanged.Raise(value);
}

}  // namespace corvane
