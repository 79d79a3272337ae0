#pragma once

#include <vector>

#include "foundation/core/RoutineSlot.h"
#include "platform/character/CharacterMovement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace corvane {

class CameraLook;

// Asked with the current ground collider (may be empty) before a jump starts; the last handler's answer
// counts, and an empty predicate raises a null-reference error.
using JumpPredicate = platform::Delegate<bool(platform::Ref<platform::Collider>)>;

// Drives the player's capsule on the character kit: reads move and jump input every frame and, after each
// physics step, turns the character to the camera's yaw, blends the horizontal velocity toward the
// camera-relative input, applies gravity, coyote time and jumps, and moves the kit by the result.
class PlayerMover : public platform::Behaviour {
public:
    PlayerMover() = default;

    JumpPredicate jumpPredicate;
    // Steps run only while set; the exchangeable character clears it while the player is being exchanged.
    bool movementEnabled = true;
    // Horizontal speed at full input, m/s.
    float speed = 5.0f;
    // Blend rates toward the target velocity, 1/s.
    float groundAcceleration = 10.0f;
    float airAcceleration = 1.0f;
    float gravity = -9.81f;
    // Apex height of a jump, m.
    float jumpHeight = 1.0f;
    // Grace seconds after leaving the ground during which a jump is still allowed.
    float coyoteTime = 0.1f;
    // Collisions with these are ignored while the mover is enabled.
    std::vector<platform::Ref<platform::Collider>> ignoredColliders;
    // The point the camera rig follows.
    platform::Ref<platform::Transform> cameraTarget;
    // Run-time state: a copy is not initialised and runs no step routine of the original's.
    platform::ResetOnCopy<platform::Ref<platform::CharacterMovement>> characterMovement;
    platform::ResetOnCopy<platform::Ref<CameraLook>> cameraLook;
    RoutineSlot stepRoutine;
    platform::ResetOnCopy<bool> initialized;
    // (move.x, 0, move.y) of the last frame.
    platform::ResetOnCopy<platform::Vector3> moveInput;
    // Set by a jump press; cleared by every step.
    platform::ResetOnCopy<bool> jumpRequested;
    platform::ResetOnCopy<float> coyoteTimer;

    // Gives the player its camera; the spawner makes the player live through this.
    void Init(const platform::Ref<CameraLook>& look);
    void Teleport(const platform::Vector3& position, const platform::Quaternion& rotation);
    void SetYaw();
    bool CanJump();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    platform::Coroutine FixedStepRoutine();
    void Step();
    void Accelerate(platform::Vector3& velocity, float deltaTime) const;
    void ApplyVertical(platform::Vector3& velocity, float deltaTime);
};

}  // namespace corvane
