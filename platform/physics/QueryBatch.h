#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/jobs/JobHandle.h"
#include "platform/jobs/NativeArray.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/QueryParameters.h"
#include "platform/physics/RaycastHit.h"

namespace corvane::platform {

// Shared by the batched query commands: validates the sizes, brings the world up to date, and runs
// run(world, queriesHitTriggers, commandIndex) for every command on the job workers after dependsOn. The
// world completes the batch itself before it next changes.
JobHandle ScheduleQueryBatch(int commandCount, int resultCount, int minCommandsPerJob, int maxHits,
                             const JobHandle& dependsOn,
                             std::function<void(const PhysicsWorld& world, bool queriesHitTriggers, int index)> run);

// Writes the nearest hits of found to slots, nearest first, and clears the slots left over.
void WriteNearestHits(std::vector<PhysicsWorld::Found>& found, std::span<RaycastHit> slots);

// The world filter that a command's query parameters ask for.
PhysicsWorld::Filter FilterFor(const QueryParameters& parameters, bool queriesHitTriggers);

// Fills the maxHits result slots of command `index`: with one slot only the nearest hit is searched, otherwise
// every hit is collected and the nearest written first.
void FillCommandHits(const NativeArray<RaycastHit>& results, int index, int maxHits,
                     const std::function<bool(PhysicsWorld::Found& nearest)>& findNearest,
                     const std::function<void(std::vector<PhysicsWorld::Found>& found)>& findAll);

}  // namespace corvane::platform
