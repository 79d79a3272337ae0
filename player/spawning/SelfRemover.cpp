/*
 * Requests destruction of the owning object in Awake, unless removeSelf is cleared.
 */
#include "player/spawning/SelfRemover.h"

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"

namespace corvane {

void SelfRemover::Awake() {
    if (removeSelf) {
        platform::Destroy(gameObject());
    }
}

}  // namespace corvane
