#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Turns a received signal into one of two scene events. Every value invokes one: gates and relays upstream
// already send only changes.
class SignalToUnityEvent : public platform::Behaviour, public ISignalReceiver {
public:
    // An event the content never assigned is a null-reference error when its value arrives.
    platform::SceneEvent<> onTrue;
    platform::SceneEvent<> onFalse;

    void Receive(bool value) override;
};

}  // namespace corvane
