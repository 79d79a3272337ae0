#include "puzzle/signals/SignalRelay.h"

#include <string>

#include "platform/core/Debug.h"

namespace corvane {

void SignalRelay::Receive(bool value) {
    if (value == runtime_->lastValue) {
        return;
    }
    runtime_->lastValue = value;
    Forward(value);
}

void SignalRelay::Forward(bool value) {
    // An unassigned output throws a null-reference error: content error, left to propagate.
    output->Receive(value);
}

void SignalRelay::OnSourceChanged(bool /*changed*/) {
    Receive(source->State());
}

void SignalRelay::OnEnable() {
    if (!source) {
        platform::Debug::LogError(std::string(kNoSourceText) + name());
        return;
    }
    sourceChanged_ = source->StateChanged.Subscribe(this, &SignalRelay::OnSourceChanged);
}

void SignalRelay::OnDisable() {
    sourceChanged_.Reset();
}

}  // namespace corvane
