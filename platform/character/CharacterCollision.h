#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

class Collider;

// A collider the character ran into during a move.
struct CharacterCollision {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;    // from the collider towards the character
    Vector3 velocity;  // the character's velocity when it hit
    bool isWalkable = false;
};

}  // namespace corvane::platform
