/*
 * Tests the grabber on an entering collider and unlocks the given achievement if it holds
 * something.
 */
#include "foundation/levels/CarryAchievement.h"

#include "platform/core/Errors.h"
#include "player/grab/Grabber.h"

namespace corvane {

using namespace corvane::platform;

void UnlockIfCarrying(const Collider& entering, const Ref<Achievement>& achievement) {
    if (!achievement) {
        throw NullReferenceError("The carry achievement is not set");
    }
    const Ref<Grabber> grabber = entering.GetComponent<Grabber>();
    // An object without a grabber is passed over without an error.
    if (grabber && grabber->IsHolding()) {
        achievement->Unlock();
    }
}

}  // namespace corvane
