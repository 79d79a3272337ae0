/*
 * Schedules a batch of ray casts through the shared query batch helper. Each worker call reads one
 * command, builds its ray and filter, and lets the helper choose between a nearest-hit search and
 * collecting all hits.
 */
#include "platform/physics/RaycastCommand.h"

#include "platform/math/Ray.h"
#include "platform/physics/QueryBatch.h"

namespace corvane::platform {

JobHandle RaycastCommand::ScheduleBatch(const NativeArray<RaycastCommand>& commands,
                                        const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                        JobHandle dependsOn) {
    // The arrays are captured by value because the job can outlive this call and its reference
    // parameters.
    return ScheduleQueryBatch(
        commands.Length(), results.Length(), minCommandsPerJob, maxHits, dependsOn,
        [commands, results, maxHits](const PhysicsWorld& world, bool queriesHitTriggers, int index) {
            const RaycastCommand command = commands[index];
            const Ray ray(command.from, command.direction);
            const PhysicsWorld::Filter filter = FilterFor(command.queryParameters, queriesHitTriggers);
            // These lambdas may capture locals by reference, since both searches finish before
            // FillCommandHits returns.
            FillCommandHits(
                results, index, maxHits,
                [&](PhysicsWorld::Found& nearest) {
                    return world.RaycastNearest(ray.origin(), ray.direction(), command.distance, filter, nearest);
                },
                [&](std::vector<PhysicsWorld::Found>& found) {
                    world.RaycastAll(ray.origin(), ray.direction(), command.distance, filter, found);
                });
        });
}

}  // namespace corvane::platform
