#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Lets the narrator speak once, the first time the signal turns on, and activates objects with it. An invalid
// voice event plays nothing and leaves the line unplayed, so every later true activates the objects again.
class SignalVoiceLine : public platform::Behaviour, public ISignalReceiver {
public:
    SignalVoiceLine() = default;

    // Activated in list order; an empty or destroyed slot is a content error raised on the first true.
    std::vector<platform::Ref<platform::GameObject>> activateOnPlay;
    platform::SoundEvent voiceEvent;

    // Whether this component has started its line.
    bool played() const { return runtime_->played; }

    void Receive(bool value) override;

private:
    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool played = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
