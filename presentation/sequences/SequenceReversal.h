#pragma once

#include "platform/core/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenTypes.h"
#include "presentation/sequences/ITweenSequenceListener.h"

namespace corvane {

// Calls `notify` on every sequence listener at or below `owner`, inactive ones included, in hierarchy order.
void NotifySequenceListeners(const platform::Component& owner, void (ITweenSequenceListener::*notify)());

// A reversal of a moving tween: its time scale eases to 0 over half of `reversalTime`, holds for `reversalHold`
// (skipped when it already stands), calls `flip`, then eases to `targetScale` over the other half.
platform::Sequence SmoothReversal(const platform::TweenBase& moving, float targetScale, float reversalTime,
                                  float reversalHold, platform::TweenCallback flip);

}  // namespace corvane
