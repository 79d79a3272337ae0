#pragma once

#include "foundation/levels/LevelExit.h"
#include "foundation/store/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// Rewards leaving a level while the narrator still speaks: cuts the line short with a line of its own and
// unlocks its achievement.
class VoiceLineExitAchievement : public platform::Behaviour {
public:
    // Must be set: enabling or disabling without one is a null-reference error.
    platform::Ref<LevelExit> levelExit;
    platform::Ref<Achievement> achievement;
    platform::SoundEvent voiceEvent;

    void OnEnable() override;
    void OnDisable() override;
    // Nothing while no voice line plays.
    void OnLevelExit();

private:
    platform::Subscription exited_;
};

}  // namespace corvane
