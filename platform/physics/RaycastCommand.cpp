#include "platform/physics/RaycastCommand.h"

#include "platform/math/Ray.h"
#include "platform/physics/QueryBatch.h"

namespace corvane::platform {

JobHandle RaycastCommand::ScheduleBatch(const NativeArray<RaycastCommand>& commands,
                                        const NativeArray<RaycastHit>& results, int minCommandsPerJob, int maxHits,
                                        JobHandle dependsOn) {
    return ScheduleQueryBatch(
        commands.Length(), results.Length(), minCommandsPerJob, maxHits, dependsOn,
        [commands, results, maxHits](const PhysicsWorld& world, bool queriesHitTriggers, int index) {
            const RaycastCommand command = commands[index];
            const Ray ray(command.from, command.direction);
            const QueryTriggerInteraction triggers = command.queryParameters.hitTriggers;
            const PhysicsWorld::Filter filter{command.queryParameters.layerMask,
                                              triggers == QueryTriggerInteraction::UseGlobal
                                                  ? queriesHitTriggers
                                                  : triggers == QueryTriggerInteraction::Collide};
            const std::span<RaycastHit> slots = results.AsSpan().subspan(
                static_cast<std::size_t>(index) * static_cast<std::size_t>(maxHits), static_cast<std::size_t>(maxHits));
            if (maxHits == 1) {
                PhysicsWorld::Found nearest;
                const bool any = world.RaycastNearest(ray.origin(), ray.direction(), command.distance, filter, nearest);
                slots[0] = any ? PhysicsWorld::MakeHit(nearest) : RaycastHit();
                return;
            }
            std::vector<PhysicsWorld::Found> found;
            world.RaycastAll(ray.origin(), ray.direction(), command.distance, filter, found);
            WriteNearestHits(found, slots);
        });
}

}  // namespace corvane::platform
