#pragma once

namespace corvane {

// What killed the player; listeners pick their reaction by it.
enum class DeathCause { Unspecified = 0, Killed = 1, Explosion = 2, Sensor = 3, Other = 4 };

}  // namespace corvane
