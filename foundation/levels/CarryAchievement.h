#pragma once

#include "foundation/store/Achievement.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"

namespace corvane {

// The reward of the level triggers for arriving with a carried body: unlocks the achievement when the
// collider's own object has a grabber that holds something. The achievement must be set whether or not a
// body is carried: an unset one is a null-reference error.
void UnlockIfCarrying(const platform::Collider& entering, const platform::Ref<Achievement>& achievement);

}  // namespace corvane
