#pragma once

#include "platform/tween/Tween.h"

namespace corvane {

// Kills the tween when there is one and it is active, completing it first when `complete` is set; an empty
// or already inactive tween is accepted silently.
void KillTweenIfActive(const platform::TweenBase& tween, bool complete);

}  // namespace corvane
