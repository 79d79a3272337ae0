#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "platform/jobs/JobHandle.h"
#include "platform/jobs/NativeArray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastHit.h"

namespace corvane::platform {

// The checks and the sync before a batch: the sizes (ArgumentError), then the world brought up to date.
PhysicsWorld& PrepareQueryBatch(int commandCount, int resultCount, int maxHits);
// Schedules body(commandIndex) for every command on the job workers after dependsOn, and hands the handle to
// the world, which completes the batch itself before it next changes.
JobHandle LaunchQueryBatch(PhysicsWorld& world, int commandCount, int minCommandsPerJob, const JobHandle& dependsOn,
                           std::function<void(int index)> body);

// Shared by the batched query commands: validates the sizes, brings the world up to date, and runs
// run(world, queriesHitTriggers, commandIndex) for every command on the job workers after dependsOn. The
// world completes the batch itself before it next changes.
template <class Run>
JobHandle ScheduleQueryBatch(int commandCount, int resultCount, int minCommandsPerJob, int maxHits,
                             const JobHandle& dependsOn, Run run) {
    PhysicsWorld& world = PrepareQueryBatch(commandCount, resultCount, maxHits);
    const bool queriesHitTriggers = world.queriesHitTriggers();
    const PhysicsWorld* reader = &world;
    return LaunchQueryBatch(
        world, commandCount, minCommandsPerJob, dependsOn,
        [reader, queriesHitTriggers, run = std::move(run)](int index) { run(*reader, queriesHitTriggers, index); });
}

// Writes the nearest hits of found to slots, nearest first (equal ones in the order their colliders joined the
// world), and clears the slots left over.
void WriteNearestHits(std::vector<PhysicsWorld::Found>& found, std::span<RaycastHit> slots);

// The world filter that a command's query parameters ask for.
PhysicsWorld::Filter FilterFor(const QueryParameters& parameters, bool queriesHitTriggers);

// Fills the maxHits result slots of command `index`: with one slot only the nearest hit is searched
// (findNearest(Found&) -> bool), otherwise every hit is collected (findAll(std::vector<Found>&)) and the
// nearest written first. Runs on job workers for every command, so it allocates nothing once warm.
template <class FindNearest, class FindAll>
void FillCommandHits(const NativeArray<RaycastHit>& results, int index, int maxHits, FindNearest findNearest,
                     FindAll findAll) {
    if (maxHits == 1) {
        PhysicsWorld::Found nearest;
        results[index] = findNearest(nearest) ? PhysicsWorld::MakeHit(nearest) : RaycastHit();
        return;
    }
    thread_local std::vector<PhysicsWorld::Found> found;
    found.clear();
    findAll(found);
    WriteNearestHits(found,
                     results.AsSpan().subspan(static_cast<std::size_t>(index) * static_cast<std::size_t>(maxHits),
                                              static_cast<std::size_t>(maxHits)));
}

}  // namespace corvane::platform
