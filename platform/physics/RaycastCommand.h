#pragma once

#include <limits>

#include "platform/jobs/JobHandle.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastHit.h"

namespace corvane::platform {

// One ray cast of a batch run as a job on the default physics scene.
struct RaycastCommand {
    Vector3 from;
    Vector3 direction;
    QueryParameters queryParameters;
    float distance = std::numeric_limits<float>::max();

    RaycastCommand() = default;
    RaycastCommand(const Vector3& from, const Vector3& direction, const QueryParameters& queryParameters,
                   float distance = std::numeric_limits<float>::max())
        : from(from), direction(direction), queryParameters(queryParameters), distance(distance) {}

    // Runs every command after dependsOn, minCommandsPerJob (at least 1) commands per job. Command i writes its
    // nearest maxHits hits, nearest first, to results[i * maxHits ...]; slots without a hit get a hit with no
    // collider. The poses are those at the time of the call. Complete the handle before reading the results or
    // changing the physics world; the world completes outstanding batches itself before it changes.
    // results must hold commands.Length() * maxHits elements and maxHits must be at least 1 (ArgumentError).
    static JobHandle ScheduleBatch(const NativeArray<RaycastCommand>& commands, const NativeArray<RaycastHit>& results,
                                   int minCommandsPerJob, int maxHits, JobHandle dependsOn = {});
    static JobHandle ScheduleBatch(const NativeArray<RaycastCommand>& commands, const NativeArray<RaycastHit>& results,
                                   int minCommandsPerJob, JobHandle dependsOn = {}) {
        return ScheduleBatch(commands, results, minCommandsPerJob, 1, dependsOn);
    }
};

}  // namespace corvane::platform
