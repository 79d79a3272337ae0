#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Sequence.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// The press animation of a button or switch: on every true signal the target moves to its pressed local
// position and back to where it rested at awake, with a sound. A press during the animation first completes
// the running one, so the target never drifts from its rest position.
class TweenOnSignal : public platform::Behaviour, public ISignalReceiver {
public:
    TweenOnSignal() = default;

    platform::Ref<platform::Transform> target;
    platform::Vector3 pressedLocalPosition{0.0f, 0.05f, 0.0f};
    // Seconds of the whole press: half moving in, half moving back.
    float duration = 0.1f;
    platform::SoundEvent sound;

    // Takes the rest position; without a target there is none, and the first press fails instead.
    void Awake() override;
    // True presses; false does nothing.
    void Receive(bool value) override;
    // Raises a null-reference error without a target (before anything moves) or without a sound (after the
    // animation has started).
    void Play();

private:
    platform::ResetOnCopy<platform::Sequence> tween;
    platform::ResetOnCopy<platform::Vector3> restPosition;
};

}  // namespace corvane
