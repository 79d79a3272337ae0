#pragma once

namespace corvane::platform {

// What the character may do with a collider it touches, as flags; Default allows everything.
enum class CollisionBehaviour : int {
    Default = 0,
    CanNotPerchOn = 8,   // no standing on its edge with the capsule's axis past it
    CanNotStepOn = 32,   // no stepping up onto it
    CanNotRideOn = 128,  // no being carried along when its rigidbody moves
};

constexpr CollisionBehaviour operator|(CollisionBehaviour a, CollisionBehaviour b) {
    return static_cast<CollisionBehaviour>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionBehaviour operator&(CollisionBehaviour a, CollisionBehaviour b) {
    return static_cast<CollisionBehaviour>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(CollisionBehaviour value, CollisionBehaviour flag) {
    return (static_cast<int>(value) & static_cast<int>(flag)) != 0;
}

}  // namespace corvane::platform
