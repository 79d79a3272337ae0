#pragma once

#include "platform/physics/QueryTriggerInteraction.h"

namespace corvane::platform {

// Filters of a batched query command. Primitive colliders have one face each, so hitMultipleFaces and
// hitBackfaces change nothing here; they are kept for the callers that set them.
struct QueryParameters {
    int layerMask = ~(1 << 2);
    bool hitMultipleFaces = false;
    QueryTriggerInteraction hitTriggers = QueryTriggerInteraction::UseGlobal;
    bool hitBackfaces = false;

    QueryParameters() = default;
    QueryParameters(int layerMask, bool hitMultipleFaces = false,
                    QueryTriggerInteraction hitTriggers = QueryTriggerInteraction::UseGlobal, bool hitBackfaces = false)
        : layerMask(layerMask),
          hitMultipleFaces(hitMultipleFaces),
          hitTriggers(hitTriggers),
          hitBackfaces(hitBackfaces) {}

    static QueryParameters Default() { return QueryParameters(); }
};

}  // namespace corvane::platform
