/*
 * Surrounds a batch of physics queries with its shared steps: size checks and a world sync before
 * scheduling, then job launch and registration with the world. On the workers, FilterFor turns a
 * command's parameters into a world filter and WriteNearestHits fills its result slots.
 */
#include "platform/physics/QueryBatch.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/jobs/JobSystem.h"

namespace corvane::platform {

PhysicsWorld& PrepareQueryBatch(int commandCount, int resultCount, int maxHits) {
    if (maxHits < 1) {
        throw ArgumentError("maxHits must be at least 1", "maxHits");
    }
    // The product is taken in 64 bits: 70000 commands with 40000 hits each make 2.8 billion, past
    // the range of int.
    if (static_cast<long long>(resultCount) < static_cast<long long>(commandCount) * maxHits) {
        throw ArgumentError("The results array must hold maxHits results for every command", "results");
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    return world;
}

JobHandle LaunchQueryBatch(PhysicsWorld& world, int commandCount, int minCommandsPerJob, const JobHandle& dependsOn,
                           std::function<void(int index)> body) {
    JobHandle handle = ScheduleParallelFor(commandCount, std::max(1, minCommandsPerJob), std::move(body), dependsOn);
    world.TrackQueryJob(handle);
    return handle;
}

void WriteNearestHits(std::vector<PhysicsWorld::Found>& found, std::span<RaycastHit> slots) {
    const std::size_t count = std::min(found.size(), slots.size());
    // Sorts only as many hits as fit: with 5 found and 3 slots, the first 3 end up nearest and
    // ordered.
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                      [](const auto& a, const auto& b) {
                          return a.hit.distance < b.hit.distance ||
                                 (a.hit.distance == b.hit.distance && a.entry->id < b.entry->id);
                      });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = i < count ? PhysicsWorld::MakeHit(found[i]) : RaycastHit();
    }
}

// UseGlobal takes the value passed in, which the batch read at scheduling; otherwise only Collide
// admits triggers.
PhysicsWorld::Filter FilterFor(const QueryParameters& parameters, bool queriesHitTriggers) {
    const QueryTriggerInteraction triggers = parameters.hitTriggers;
    return PhysicsWorld::Filter{parameters.layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                                          ? queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide};
}

}  // namespace corvane::platform
