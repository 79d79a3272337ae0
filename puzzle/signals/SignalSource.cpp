#include "puzzle/signals/SignalSource.h"

namespace corvane {

void SignalSource::SetState(bool value) {
    if (value == *state_) {
        return;
    }
    *state_ = value;
    StateChanged.Raise(value);
}

}  // namespace corvane
