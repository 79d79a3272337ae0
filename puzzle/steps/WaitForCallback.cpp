#include "puzzle/steps/WaitForCallback.h"

namespace corvane {

WaitForCallback::WaitForCallback(const Subscribe& subscribe) {
    subscription_ = subscribe([this] { OnCallback(); });
    // A source that calls back while subscribing has already ended the wait.
    if (!Waiting) {
        subscription_.Reset();
    }
}

void WaitForCallback::OnCallback() {
    Waiting = false;
    subscription_.Reset();
}

}  // namespace corvane
