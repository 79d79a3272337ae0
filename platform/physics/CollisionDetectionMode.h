#pragma once

namespace corvane::platform {

// The engine's values; any continuous mode sweeps the body so that fast bodies do not pass through thin ones.
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2, ContinuousSpeculative = 3 };

}  // namespace corvane::platform
