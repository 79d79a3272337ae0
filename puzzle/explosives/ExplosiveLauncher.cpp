/*
 * Runs a launch loop that signals switch on and off. Each pass creates an explosive at the
 * launcher's position, holds it, waits for a physics step, then pushes it towards the player and
 * starts its countdown. The player's transform comes from the level-started message. The newest
 * explosive is kept in the shared runtime state, which is how StopLaunching finds it.
 */
#include "puzzle/explosives/ExplosiveLauncher.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/ForceMode.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kMinDirectionLength = 0.00001f;

}  // namespace

void ExplosiveLauncher::OnLevelStarted(const LevelStarted& message) {
    runtime_->player = message.Player->transform();
}

void ExplosiveLauncher::StartLaunching() {
    runtime_->held = nullptr;
    runtime_->launching.SwitchOn(*this, LaunchLoop());
}

void ExplosiveLauncher::StopLaunching() {
    runtime_->launching.SwitchOff();
    if (runtime_->held) {
        Destroy(runtime_->held->gameObject());
    }
}

void ExplosiveLauncher::Receive(bool value) {
    if (value) {
        StartLaunching();
    } else {
        StopLaunching();
    }
}

void ExplosiveLauncher::OnDisable() {
    // Unlike StopLaunching, this leaves the held explosive in the scene.
    runtime_->launching.EndLoop();
}

Coroutine ExplosiveLauncher::LaunchLoop() {
    while (runtime_->launching.IsOn()) {
        const Ref<TimedExplosive> made = Instantiate(Prefab, transform()->position(), Quaternion::identity());
        runtime_->held = made;
        co_await WaitForSeconds(HoldTime);
        co_await WaitForFixedUpdate{};
        // The explosive can be destroyed during the hold, for instance by StopLaunching, so it is
        // checked again here.
        if (made) {
            Launch(made);
        }
        co_await WaitForSeconds(LaunchInterval);
    }
}

void ExplosiveLauncher::Launch(const Ref<TimedExplosive>& explosive) {
    // With no player to aim at the explosive stays held and idle; the loop goes on.
    if (!runtime_->player) {
        Debug::LogError(kNoPlayerError, this);
        return;
    }
    const Vector3 velocity = LaunchVelocity();
    // VelocityChange ignores mass, so heavy and light explosives gain the same speed.
    explosive->Body->AddForce(velocity, ForceMode::VelocityChange);
    LaunchSound.Post(gameObject());
    explosive->StartTimer(FuseSeconds);
}

Vector3 ExplosiveLauncher::LaunchVelocity() const {
    const Vector3 horizontal =
        Vector3::ProjectOnPlane(runtime_->player->position() - transform()->position(), Vector3::up());
    const float length = horizontal.magnitude();
    const Vector3 direction = length > kMinDirectionLength ? horizontal / length : Vector3::zero();
    // Turning about this axis by a positive angle tilts the direction upwards. With the defaults
    // of 20 degrees and speed 10, a player straight ahead along z gives about (0, 3.4, 9.4),
    // whatever the distance.
    const Vector3 axis = Vector3::Cross(horizontal, Vector3::up());
    return (Quaternion::AngleAxis(ElevationDegrees, axis) * direction) * LaunchSpeed;
}

}  // namespace corvane
