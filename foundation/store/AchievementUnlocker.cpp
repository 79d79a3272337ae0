/*
 * Unlocks the achievement unless the condition is on at the moment of the call.
 */
#include "foundation/store/AchievementUnlocker.h"

namespace corvane {

void AchievementUnlocker::Unlock() {
    if (Condition && Condition->State()) {
        return;
    }
    Achievement->Unlock();
}

}  // namespace corvane
