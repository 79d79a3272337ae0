#pragma once

#include "platform/core/Behaviour.h"
#include "puzzle/explosives/IBlastReceiver.h"

namespace corvane {

// On the player: a blast that reaches it kills the player, and a timed explosive that touches it runs down to
// at most blastTimeLeft.
class KillTrigger : public platform::Behaviour, public IBlastReceiver {
public:
    float blastTimeLeft = 0.0f;

    bool IsCountingDown() const override { return true; }
    float TimeLeft() const override { return blastTimeLeft; }
    void OnBlast(ExplosiveObject& explosive) override;
};

}  // namespace corvane
