#pragma once

#include "foundation/store/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

// An unlock target for scene events that holds back while its condition signal is on (for example: the player
// took a shortcut). A missing or destroyed condition counts as off.
class AchievementUnlocker : public platform::Behaviour {
public:
    platform::Ref<SignalSource> Condition;
    platform::Ref<corvane::Achievement> Achievement;

    void Unlock();
};

}  // namespace corvane
