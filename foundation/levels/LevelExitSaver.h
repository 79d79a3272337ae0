#pragma once

#include "foundation/levels/LevelExit.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"

namespace corvane {

// Marks the game as completed (every level unlocked) in the save file when its exit fires, before the exit
// loads anything.
class LevelExitSaver : public platform::Behaviour {
public:
    // Must be set: enabling without one is a null-reference error.
    platform::Ref<LevelExit> exit;

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnExited();

    platform::Subscription exited_;
};

}  // namespace corvane
