/*
 * Runs a batch of sphere casts by handing ScheduleQueryBatch a lambda that answers one command by
 * its index. For each command the lambda builds the ray and the filter, then gives FillCommandHits
 * two ways to query the world, one for the nearest hit and one for all hits.
 */
#include "platform/physics/SpherecastCommand.h"

#include "platform/math/Ray.h"
#include "platform/physics/QueryBatch.h"

namespace corvane::platform {

JobHandle SpherecastCommand::ScheduleBatch(const NativeArray<SpherecastCommand>& commands,
                                           const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                           JobHandle dependsOn) {
    return ScheduleQueryBatch(
        commands.Length(), results.Length(), minCommandsPerJob, maxHits, dependsOn,
        [commands, results, maxHits](const PhysicsWorld& world, bool queriesHitTriggers, int index) {
            const SpherecastCommand command = commands[index];
            // The casts below read origin and direction back from the ray, so both use the
            // direction as Ray holds it.
            const Ray ray(command.origin, command.direction);
            const PhysicsWorld::Filter filter = FilterFor(command.queryParameters, queriesHitTriggers);
            // The two query lambdas capture this call's locals by reference, so they must not
            // outlive it.
            FillCommandHits(
                results, index, maxHits,
                [&](PhysicsWorld::Found& nearest) {
                    return world.SphereCastNearest(ray.origin(), command.radius, ray.direction(), command.distance,
                                                   filter, nearest);
                },
                [&](std::vector<PhysicsWorld::Found>& found) {
                    world.SphereCastAll(ray.origin(), command.radius, ray.direction(), command.distance, filter, found);
                });
        });
}

}  // namespace corvane::platform
