/*
 * Passes the call straight on to the referenced achievement.
 */
#include "foundation/store/AchievementRelay.h"

namespace corvane {

void AchievementRelay::Unlock() {
    Achievement->Unlock();
}

}  // namespace corvane
