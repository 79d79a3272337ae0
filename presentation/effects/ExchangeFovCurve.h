#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/CinemachineVirtualCamera.h"
#include "player/exchange/ExchangeableCharacter.h"

namespace corvane {

// Widens or narrows a virtual camera's field of view along a curve while the player's exchange move runs. The
// base is the lens's field of view when this starts, read once; after a move the field of view stays at the
// curve's value for the move's last step. A player that does not exist yet when this starts is never followed.
class ExchangeFovCurve : public platform::Behaviour {
public:
    platform::Ref<platform::CinemachineVirtualCamera> VirtualCamera;
    // Degrees added to the base, over the move's progress.
    platform::AnimationCurve FovCurve;

    float BaseFov() const { return runtime_->baseFov; }
    const platform::Ref<ExchangeableCharacter>& Character() const { return runtime_->character; }

    // Handler of the character's move progress: elapsed over move time, raised every physics step of the
    // move; the last value can exceed 1, where the curve's own behaviour past its end applies.
    void OnProgress(float progress);

    void Start() override;

private:
    struct Runtime {
        float baseFov = 0.0f;
        platform::Ref<ExchangeableCharacter> character;
    };
    platform::Subscription progress_;
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
