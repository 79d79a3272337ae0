#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Silences the narrator from content: scenes wire StopVoiceLine to one of their events (a button, a relay).
class VoiceLineStopper : public platform::Behaviour {
public:
    void StopVoiceLine();
};

}  // namespace corvane
