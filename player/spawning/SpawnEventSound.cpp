/*
 * Holds its subscription only while enabled, and sounds from its own object, not the one being
 * despawned.
 */
#include "player/spawning/SpawnEventSound.h"

namespace corvane {

void SpawnEventSound::OnEnable() {
    despawning_ = respawnable->Despawning().Subscribe(this, &SpawnEventSound::OnDespawning);
}

void SpawnEventSound::OnDisable() {
    despawning_.Reset();
}

void SpawnEventSound::OnDespawning(IRespawnable& /*despawned*/) {
    sound.Post(gameObject());
}

}  // namespace corvane
