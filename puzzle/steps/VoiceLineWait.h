#pragma once

#include "platform/core/Coroutine.h"

namespace corvane {

// Waits while a voice line plays: whichever line is current, not a particular one.
class VoiceLineWait : public platform::CustomYieldInstruction {
public:
    bool keepWaiting() override;
};

}  // namespace corvane
