/*
 * Describes one sphere cast as a plain value, so that many can be laid out in an array and
 * scheduled together. ScheduleBatch takes the commands and a results array and returns the handle
 * of the job; the shorter overload forwards to the full one.
 */
#pragma once

#include <limits>

#include "platform/jobs/JobHandle.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastHit.h"

namespace corvane::platform {

// One sphere cast of a batch run as a job on the default physics scene (see RaycastCommand::ScheduleBatch).
struct SpherecastCommand {
    Vector3 origin;
    float radius = 0.0f;
    Vector3 direction;
    QueryParameters queryParameters;
    // The largest float stands for a cast with no practical limit on its length.
    float distance = std::numeric_limits<float>::max();

    SpherecastCommand() = default;
    SpherecastCommand(const Vector3& origin, float radius, const Vector3& direction,
                      const QueryParameters& queryParameters, float distance = std::numeric_limits<float>::max())
        : origin(origin), radius(radius), direction(direction), queryParameters(queryParameters), distance(distance) {}

    static JobHandle ScheduleBatch(const NativeArray<SpherecastCommand>& commands,
                                   const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                   JobHandle dependsOn = {});
    // The type of the fourth argument picks the overload: an int is taken as maxHits, a JobHandle
    // as the dependency with one hit per command.
    static JobHandle ScheduleBatch(const NativeArray<SpherecastCommand>& commands,
                                   const NativeArray<RaycastHit>& results, int minCommandsPerJob,
                                   JobHandle dependsOn = {}) {
        return ScheduleBatch(commands, results, minCommandsPerJob, 1, dependsOn);
    }
};

}  // namespace corvane::platform
