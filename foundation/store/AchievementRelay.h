#pragma once

#include "foundation/store/Achievement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// An unlock target for scene events.
class AchievementRelay : public platform::Behaviour {
public:
    platform::Ref<corvane::Achievement> Achievement;

    void Unlock();
};

}  // namespace corvane
