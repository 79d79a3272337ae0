#include "player/spawning/SpawnEventSound.h"

namespace corvane {

void SpawnEventSound::OnEnable() {
    respawnable->Despawning().Add(this, &SpawnEventSound::OnDespawning);
}

void SpawnEventSound::OnDisable() {
    // A respawnable destroyed first took its event, and this handler, with it.
    if (IRespawnable* target = respawnable.Value()) {
        target->Despawning().Remove(this, &SpawnEventSound::OnDespawning);
    }
}

void SpawnEventSound::OnDespawning(IRespawnable& /*despawned*/) {
    sound.Post(gameObject());
}

}  // namespace corvane
