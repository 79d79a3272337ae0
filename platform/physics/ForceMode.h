#pragma once

namespace corvane::platform {

// How Rigidbody::AddForce reads its vector: a force or an acceleration act over the step (force divided by
// mass); an impulse or a velocity change act at once (impulse divided by mass).
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace corvane::platform
