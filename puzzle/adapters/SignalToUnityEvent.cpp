/*
 * Holds no state, so a repeated value invokes its event again.
 */
#include "puzzle/adapters/SignalToUnityEvent.h"

namespace corvane {

void SignalToUnityEvent::Receive(bool value) {
    if (value) {
        onTrue.Invoke();
    } else {
        onFalse.Invoke();
    }
}

}  // namespace corvane
