#include "platform/physics/QueryBatch.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/jobs/JobSystem.h"

namespace corvane::platform {

JobHandle ScheduleQueryBatch(int commandCount, int resultCount, int minCommandsPerJob, int maxHits,
                             const JobHandle& dependsOn,
                             std::function<void(const PhysicsWorld& world, bool queriesHitTriggers, int index)> run) {
    if (maxHits < 1) {
        throw ArgumentError("maxHits must be at least 1", "maxHits");
    }
    if (static_cast<long long>(resultCount) < static_cast<long long>(commandCount) * maxHits) {
        throw ArgumentError("The results array must hold maxHits results for every command", "results");
    }
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    const bool queriesHitTriggers = world.queriesHitTriggers();
    const PhysicsWorld* reader = &world;
    JobHandle handle = ScheduleParallelFor(
        commandCount, std::max(1, minCommandsPerJob),
        [reader, queriesHitTriggers, run = std::move(run)](int index) { run(*reader, queriesHitTriggers, index); },
        dependsOn);
    world.TrackQueryJob(handle);
    return handle;
}

void WriteNearestHits(std::vector<PhysicsWorld::Found>& found, std::span<RaycastHit> slots) {
    const std::size_t count = std::min(found.size(), slots.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                      [](const auto& a, const auto& b) { return a.hit.distance < b.hit.distance; });
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i] = i < count ? PhysicsWorld::MakeHit(found[i]) : RaycastHit();
    }
}

PhysicsWorld::Filter FilterFor(const QueryParameters& parameters, bool queriesHitTriggers) {
    const QueryTriggerInteraction triggers = parameters.hitTriggers;
    return PhysicsWorld::Filter{parameters.layerMask, triggers == QueryTriggerInteraction::UseGlobal
                                                          ? queriesHitTriggers
                                                          : triggers == QueryTriggerInteraction::Collide};
}

void FillCommandHits(const NativeArray<RaycastHit>& results, int index, int maxHits,
                     const std::function<bool(PhysicsWorld::Found& nearest)>& findNearest,
                     const std::function<void(std::vector<PhysicsWorld::Found>& found)>& findAll) {
    const std::span<RaycastHit> slots = results.AsSpan().subspan(
        static_cast<std::size_t>(index) * static_cast<std::size_t>(maxHits), static_cast<std::size_t>(maxHits));
    if (maxHits == 1) {
        PhysicsWorld::Found nearest;
        slots[0] = findNearest(nearest) ? PhysicsWorld::MakeHit(nearest) : RaycastHit();
        return;
    }
    std::vector<PhysicsWorld::Found> found;
    findAll(found);
    WriteNearestHits(found, slots);
}

}  // namespace corvane::platform
