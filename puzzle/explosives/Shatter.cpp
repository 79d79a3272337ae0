/*
 * Posts its sound on start, breaks each piece among its children away from its own position, and
 * schedules its own removal.
 */
#include "puzzle/explosives/Shatter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "puzzle/explosives/ShatterPiece.h"

namespace corvane {

using namespace corvane::platform;

void Shatter::Start() {
    ShatterSound.Post(gameObject());
    const Vector3 origin = transform()->position();
    for (const Ref<ShatterPiece>& piece : GetComponentsInChildren<ShatterPiece>()) {
        piece->Break(origin, kRadius);
    }
    // The delay outlasts the pieces' fades, which take six seconds at most.
    Destroy(gameObject(), kLifetime);
}

}  // namespace corvane
