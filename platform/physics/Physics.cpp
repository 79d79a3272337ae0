/*
 * Static entry points for scene queries and global physics settings, all acting on the current
 * PhysicsWorld. The overloads taking an origin and a direction, or no hit output, forward to a Ray
 * form, which brings the world up to date, builds a filter, lets the world search and converts
 * what it found into public results. Ray and sphere casts that gather several hits share a
 * per-thread scratch list. Settings go straight to the world without a sync.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <string>

#include "platform/core/Errors.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace corvane::platform {

namespace {

// The world brought up to date for a query from the main thread.
PhysicsWorld& SyncedWorld() {
    // Syncing comes before the search so that transforms moved since the last step are seen at
    // their current pose.
    PhysicsWorld& world = PhysicsWorld::Current();
    world.Sync();
    return world;
}

// The trigger choice is resolved against the world's settings here, once per query, so the search
// receives a settled answer in place of UseGlobal.
PhysicsWorld::Filter FilterFor(const PhysicsWorld& world, int layerMask, QueryTriggerInteraction interaction) {
    return {layerMask, world.ResolveTriggers(interaction)};
}

// Clearing keeps the capacity, so repeated casts on a thread can reuse the memory. The reference
// is good only until the next Scratch() call on the same thread, which empties the same list;
// finish converting the hits before starting another gathering cast.
std::vector<PhysicsWorld::Found>& Scratch() {
    thread_local std::vector<PhysicsWorld::Found> scratch;
    scratch.clear();
    return scratch;
}

// A buffer too small for every hit keeps the nearest ones, so a caller that looks for the first obstacle along
// the ray still finds it; they stay in the order the all-hits cast reports them.
void KeepNearest(std::vector<PhysicsWorld::Found>& found, std::size_t count) {
    // When everything fits, the list is left untouched and keeps the order the world gave it.
    if (found.size() <= count) {
        return;
    }
    // Equal distances are decided by id, so which of two tied hits survives the cut does not
    // depend on how the partition happens to run.
    auto nearer = [](const PhysicsWorld::Found& a, const PhysicsWorld::Found& b) {
        return a.hit.distance < b.hit.distance || (a.hit.distance == b.hit.distance && a.entry->id < b.entry->id);
    };
    const auto end = found.begin() + static_cast<std::ptrdiff_t>(count);
    // The partition puts the nearest hits in front but in no set order, so the sort by id must
    // follow. With ids 1, 2, 3 at distances 9, 5, 2 and room for two, ids 2 and 3 are kept and
    // reported in that order, although 3 is nearer. The list keeps its full size; only the first
    // count elements are meaningful afterwards. A count of zero leaves nothing to sort.
    std::nth_element(found.begin(), end, found.end(), nearer);
    std::sort(found.begin(), end,
              [](const PhysicsWorld::Found& a, const PhysicsWorld::Found& b) { return a.entry->id < b.entry->id; });
}

std::vector<RaycastHit> ToHits(const std::vector<PhysicsWorld::Found>& found) {
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (const auto& one : found) {
        hits.push_back(PhysicsWorld::MakeHit(one));
    }
    return hits;
}

void CheckLayer(int layer, const char* name) {
    // The world's IgnoreLayerCollision shifts by the layer number and indexes its table with it,
    // without a check of its own, so a bad number has to be stopped here.
    if (layer < 0 || layer > 31) {
        throw ArgumentOutOfRangeError(name, "Layer numbers must be between 0 and 31, got " + std::to_string(layer));
    }
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    // The hit is filled in and thrown away; this overload runs the same search as the one that
    // reports it.
    RaycastHit ignored;
    return Raycast(Ray(origin, direction), ignored, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    return Raycast(Ray(origin, direction), hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask,
                      QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& world = SyncedWorld();
    PhysicsWorld::Found nearest;
    // On a miss hitInfo is left as the caller passed it, so its contents mean something only when
    // the result is true.
    if (!world.RaycastNearest(ray.origin(), ray.direction(), maxDistance,
                              FilterFor(world, layerMask, queryTriggerInteraction), nearest)) {
        return false;
    }
    hitInfo = PhysicsWorld::MakeHit(nearest);
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& world = SyncedWorld();
    auto& found = Scratch();
    world.RaycastAll(ray.origin(), ray.direction(), maxDistance, FilterFor(world, layerMask, queryTriggerInteraction),
                     found);
    // The scratch list is copied into a vector of the caller's own, which later casts cannot
    // disturb.
    return ToHits(found);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, queryTriggerInteraction);
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& world = SyncedWorld();
    auto& found = Scratch();
    world.RaycastAll(ray.origin(), ray.direction(), maxDistance, FilterFor(world, layerMask, queryTriggerInteraction),
                     found);
    // The count is fixed before trimming, because KeepNearest reorders the list without shortening
    // it. Five hits and a buffer of three give a count of 3; two hits and the same buffer give 2,
    // and the third slot is not written.
    const std::size_t count = std::min(found.size(), results.size());
    KeepNearest(found, count);
    for (std::size_t i = 0; i < count; ++i) {
        // Conversion comes after the cut, so hits that do not fit are never turned into a
        // RaycastHit.
        results[i] = PhysicsWorld::MakeHit(found[i]);
    }
    return static_cast<int>(count);
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    return RaycastNonAlloc(Ray(origin, direction), results, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hitInfo,
                         float maxDistance, int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    return SphereCast(Ray(origin, direction), radius, hitInfo, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                         QueryTriggerInteraction queryTriggerInteraction) {
    RaycastHit ignored;
    return SphereCast(ray, radius, ignored, maxDistance, layerMask, queryTriggerInteraction);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hitInfo, float maxDistance, int layerMask,
                         QueryTriggerInteraction queryTriggerInteraction) {
    // Follows the same steps as the Ray form of Raycast, with the radius passed on to the world;
    // hitInfo is again written only on a hit.
    PhysicsWorld& world = SyncedWorld();
    PhysicsWorld::Found nearest;
    if (!world.SphereCastNearest(ray.origin(), radius, ray.direction(), maxDistance,
                                 FilterFor(world, layerMask, queryTriggerInteraction), nearest)) {
        return false;
    }
    hitInfo = PhysicsWorld::MakeHit(nearest);
    return true;
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask,
                                               QueryTriggerInteraction queryTriggerInteraction) {
    return SphereCastAll(Ray(origin, direction), radius, maxDistance, layerMask, queryTriggerInteraction);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& world = SyncedWorld();
    auto& found = Scratch();
    world.SphereCastAll(ray.origin(), radius, ray.direction(), maxDistance,
                        FilterFor(world, layerMask, queryTriggerInteraction), found);
    // Hits are reported in the order the world found them; sort by distance if the nearest must
    // come first.
    return ToHits(found);
}

std::vector<Ref<Collider>> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                                  QueryTriggerInteraction queryTriggerInteraction) {
    PhysicsWorld& world = SyncedWorld();
    // Overlaps have no distance or hit point, so the world returns bare entries, which do not fit
    // the scratch list of the casts.
    std::vector<const ColliderEntry*> found;
    world.OverlapSphere(position, radius, FilterFor(world, layerMask, queryTriggerInteraction), found);
    std::vector<Ref<Collider>> colliders;
    colliders.reserve(found.size());
    for (const ColliderEntry* entry : found) {
        // Entries belong to the world and are destroyed when their collider leaves it, so callers
        // receive references to the colliders instead.
        colliders.emplace_back(entry->collider);
    }
    return colliders;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Ref<Collider>> results,
                                   int layerMask, QueryTriggerInteraction queryTriggerInteraction) {
    const std::vector<Ref<Collider>> all = OverlapSphere(position, radius, layerMask, queryTriggerInteraction);
    // The cut here follows the order OverlapSphere returned, not distance as in RaycastNonAlloc,
    // so a full buffer need not hold the closest colliders. Slots past the count are left alone.
    const std::size_t count = std::min(all.size(), results.size());
    std::copy_n(all.begin(), count, results.begin());
    return static_cast<int>(count);
}

bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Current().queriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Current().SetQueriesHitTriggers(value);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}

void Physics::SetGravity(const Vector3& gravity) {
    PhysicsWorld::Current().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // Both numbers are checked before the world is touched, so a throw leaves the matrix
    // unchanged; the name passed along tells the caller which argument was bad.
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    PhysicsWorld::Current().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    CheckLayer(layer1, "layer1");
    CheckLayer(layer2, "layer2");
    return PhysicsWorld::Current().LayersIgnored(layer1, layer2);
}

void Physics::SyncTransforms() {
    // The same sync that precedes each query, offered separately for callers that want transform
    // changes applied at a moment of their choosing.
    PhysicsWorld::Current().Sync();
}

}  // namespace corvane::platform
