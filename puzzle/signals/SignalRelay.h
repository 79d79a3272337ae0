#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "puzzle/signals/ISignalReceiver.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

// Forwards the changes of one source to one receiver while enabled. Enabling sends nothing; a relay enabled
// without a source logs an error and stays idle. Sends happen synchronously inside the source's SetState.
class SignalRelay : public platform::Behaviour, public ISignalReceiver {
public:
    static constexpr const char* kNoSourceText = "SignalRelay has no source to follow: ";

    SignalRelay() = default;

    platform::Ref<SignalSource> source;
    platform::InterfaceRef<ISignalReceiver> output;

    // The last value sent by Receive or OnSourceChanged.
    bool lastValue() const { return runtime_->lastValue; }

    // Sends `value` when it differs from the last value sent.
    void Receive(bool value) override;
    // Sends `value` unconditionally and leaves lastValue as it is.
    void Forward(bool value);
    // Reads the source's state (not the argument) and sends it when it differs from the last value sent.
    void OnSourceChanged(bool changed);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Held on the source subscribed to, so disabling leaves exactly that one even if `source` changed meanwhile.
    platform::Subscription sourceChanged_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool lastValue = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
