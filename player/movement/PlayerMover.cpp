/*
 * Splits the work between two clocks: Update stores the move input and latches jump presses, and a
 * coroutine started in OnEnable uses them after each physics step. A step turns the character,
 * blends the horizontal velocity, applies gravity and the coyote timer, tries the jump and hands
 * the velocity back to the kit. No input is read and no step runs until Init has supplied the
 * camera.
 */
#include "player/movement/PlayerMover.h"

#include <cmath>

#include "foundation/input/InputService.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "player/camera/CameraLook.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// How long a jump keeps the character off the ground constraint.
constexpr float kJumpGroundPause = 0.1f;

}  // namespace

void PlayerMover::Init(const Ref<CameraLook>& look) {
    cameraLook = look;
    coyoteTimer = coyoteTime;
    initialized = true;
}

void PlayerMover::Teleport(const Vector3& position, const Quaternion& rotation) {
    characterMovement->SetPosition(position, false);
    // The camera turns first because SetYaw copies the yaw from it.
    cameraLook->SetRotation(rotation);
    SetYaw();
}

void PlayerMover::SetYaw() {
    characterMovement->SetRotation(Quaternion::Euler(0.0f, cameraLook->yaw, 0.0f));
}

bool PlayerMover::CanJump() {
    if (!characterMovement->isGrounded() && coyoteTimer <= 0.0f) {
        return false;
    }
    return jumpPredicate.Invoke(characterMovement->groundCollider());
}

void PlayerMover::Awake() {
    characterMovement = GetComponent<CharacterMovement>();
}

void PlayerMover::OnEnable() {
    stepRoutine.Restart(*this, FixedStepRoutine());
    for (const Ref<Collider>& collider : ignoredColliders) {
        characterMovement->IgnoreCollision(collider, true);
    }
}

void PlayerMover::OnDisable() {
    stepRoutine.Stop();
    for (const Ref<Collider>& collider : ignoredColliders) {
        characterMovement->IgnoreCollision(collider, false);
    }
}

void PlayerMover::Update() {
    if (!initialized) {
        return;
    }
    const Vector2 move = InputService::MoveValue();
    moveInput = Vector3(move.x, 0.0f, move.y);
    if (InputService::JumpTriggered()) {
        // Only ever set here, never cleared, so a press survives frames that pass without a
        // physics step.
        jumpRequested = true;
    }
}

Coroutine PlayerMover::FixedStepRoutine() {
    for (;;) {
        co_await WaitForFixedUpdate{};
        if (initialized && movementEnabled) {
            SetYaw();
            Step();
        }
    }
}

void PlayerMover::Step() {
    Vector3 velocity = characterMovement->velocity();
    const float deltaTime = Time::deltaTime();
    Accelerate(velocity, deltaTime);
    ApplyVertical(velocity, deltaTime);
    // Runs after ApplyVertical, so CanJump sees this step's coyote timer and the jump speed
    // replaces the vertical velocity, including any fall speed.
    if (jumpRequested && CanJump()) {
        characterMovement->PauseGroundConstraint(kJumpGroundPause);
        // From v² = 2gh: gravity -9.81 and height 1 give sqrt(19.62), about 4.43 m/s. Gravity must
        // be negative, or the root has no real value.
        velocity.y = std::sqrt(-2.0f * gravity * jumpHeight);
    }
    // A press that could not be honoured is dropped here, so it does not fire later on landing.
    jumpRequested = false;
    characterMovement->SetVelocity(velocity);
    characterMovement->Move(velocity, deltaTime);
}

void PlayerMover::Accelerate(Vector3& velocity, float deltaTime) const {
    // The own rotation carries only the camera's yaw, so movement ignores the view's pitch.
    const Vector3 target = (transform()->rotation() * moveInput) * speed;
    const bool grounded = characterMovement->isGrounded();
    // The share of the gap closed per step: at 0.02 s, 10 gives 0.2 on the ground and 1 gives 0.02
    // in the air. The clamp keeps a long step from overshooting the target.
    const float rate = Mathf::Clamp01((grounded ? groundAcceleration : airAcceleration) * deltaTime);
    velocity.x += (target.x - velocity.x) * rate;
    velocity.z += (target.z - velocity.z) * rate;
}

void PlayerMover::ApplyVertical(Vector3& velocity, float deltaTime) {
    if (characterMovement->isGrounded()) {
        coyoteTimer = coyoteTime;
        return;
    }
    velocity.y += gravity * deltaTime;
    coyoteTimer -= deltaTime;
}

}  // namespace corvane
