#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Subscription.h"
#include "platform/sound/SoundEvent.h"
#include "player/spawning/IRespawnable.h"

namespace corvane {

// Posts a sound on its own object when its respawnable is about to be replaced.
class SpawnEventSound : public platform::Behaviour {
public:
    platform::InterfaceRef<IRespawnable> respawnable;
    platform::SoundEvent sound;

    void OnEnable() override;
    void OnDisable() override;

    void OnDespawning(IRespawnable& despawned);

private:
    platform::Subscription despawning_;
};

}  // namespace corvane
