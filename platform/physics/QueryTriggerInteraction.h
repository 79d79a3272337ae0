#pragma once

namespace corvane::platform {

// Whether a query reports trigger colliders: as the global Physics::queriesHitTriggers says, never, or always.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace corvane::platform
