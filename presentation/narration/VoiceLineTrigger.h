#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// The common part of the narrator's event triggers: a line played once, after a delay of scaled time, through
// the voice-line player (which cuts off the line in progress). Once started, a trigger never plays again; a
// new scene load brings new, armed components.
class VoiceLineTrigger : public platform::Behaviour {
public:
    platform::SoundEvent VoiceEvent;
    // Seconds of scaled time between the triggering event and the line.
    float Delay = 0.0f;

    // Set when the wait for the line begins; never cleared.
    bool HasPlayed() const { return runtime_->hasPlayed; }

protected:
    // Marks the trigger as played and starts the wait on this component. Disabling the component does not
    // stop a wait already running; deactivating or destroying its object does, and the line is then lost.
    void StartLine();

private:
    struct Runtime {
        bool hasPlayed = false;
    };

    // The delay is read when the wait starts, the voice event when it ends.
    platform::Coroutine VoiceLineDelayRoutine();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
