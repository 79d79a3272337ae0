#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/sound/SoundEvent.h"
#include "puzzle/explosives/IBlastReceiver.h"
#include "puzzle/explosives/ShatterPiece.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

// A breakable that blasts break: its solid colliders go off, its pieces burst away from the blast, and after a
// delay its output signal goes on. A later blast breaks the pieces that are left again.
class BlastShatterReceiver : public platform::Behaviour, public IBlastReceiver {
public:
    static constexpr float kPieceScale = 0.75f;

    // Raised when the pieces have been broken.
    platform::Event<> Shattered;

    std::vector<platform::Ref<platform::Collider>> SolidColliders;
    platform::Ref<SignalSource> Output;  // required
    float OutputDelay = 1.0f;            // scaled seconds
    platform::SoundEvent ShatterSound;
    platform::Ref<platform::Transform> OriginOverride;  // pushes the pieces from here instead

    bool IsCountingDown() const override { return false; }
    float TimeLeft() const override { return 0.0f; }
    void OnBlast(ExplosiveObject& explosive) override;

    const std::vector<platform::Ref<ShatterPiece>>& Pieces() const { return runtime_->pieces; }

    void Awake() override;

private:
    struct Runtime {
        std::vector<platform::Ref<ShatterPiece>> pieces;
    };

    platform::Coroutine ShatterRoutine(platform::Vector3 origin, float radius);

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
