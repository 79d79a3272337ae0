#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Lets the narrator speak once, the first time the signal turns on, and activates objects with it. An invalid
// voice event plays nothing and leaves the line unplayed, so every later true activates the objects again.
class SignalVoiceLine : public platform::Behaviour, public ISignalReceiver {
public:
    SignalVoiceLine() = default;
    // A copy takes the configuration and has played nothing yet.
    SignalVoiceLine(const SignalVoiceLine& other)
        : Behaviour(other),
          ISignalReceiver(other),
          activateOnPlay(other.activateOnPlay),
          voiceEvent(other.voiceEvent) {}

    // Activated in list order; an empty or destroyed slot is a content error raised on the first true.
    std::vector<platform::Ref<platform::GameObject>> activateOnPlay;
    platform::SoundEvent voiceEvent;

    // Whether this component has started its line.
    bool played() const { return played_; }

    void Receive(bool value) override;

private:
    bool played_ = false;
};

}  // namespace corvane
