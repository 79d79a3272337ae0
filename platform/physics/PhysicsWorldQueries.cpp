// The queries: casts and overlaps on the colliders' exact shapes through the tree of their bounds, read as of
// the last sync (also from job workers), and the batches that read the world.
#include <algorithm>
#include <limits>

#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"

namespace corvane::platform {

namespace {

// The all-hits queries walk the whole segment.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// Whether a hit beats the best so far: it is nearer, or as near and from the collider that joined the world first,
// the one an all-hits cast reports first.
bool Nearer(const ColliderGeometry::Hit& hit, const ColliderEntry& entry, const PhysicsWorld::Found& best) {
    // A tie reads best.entry, so the casts test `any` first. At equal distance, id 3 beats a
    // stored hit from id 7, but not the reverse.
    return hit.distance < best.hit.distance || (hit.distance == best.hit.distance && entry.id < best.entry->id);
}

// Multi-result queries report in the order the colliders joined the world, whatever shape the tree has taken.
void SortByJoinOrder(std::vector<PhysicsWorld::Found>& hits, std::size_t from) {
    // Only the part from `from` on is sorted, so results the caller already had in the vector keep
    // their places.
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(from), hits.end(),
              [](const PhysicsWorld::Found& a, const PhysicsWorld::Found& b) { return a.entry->id < b.entry->id; });
}
void SortByJoinOrder(std::vector<const ColliderEntry*>& found, std::size_t from) {
    std::sort(found.begin() + static_cast<std::ptrdiff_t>(from), found.end(),
              [](const ColliderEntry* a, const ColliderEntry* b) { return a->id < b->id; });
}

}  // namespace

// Each accepted hit lowers `best`, so later colliders are cast over less: with maxDistance 10 and
// a first hit at 6, the next is cast over 6, and a hit at 4 then replaces it. Without a hit,
// `nearest` is left untouched.
bool PhysicsWorld::RaycastNearest(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                                  Found& nearest) const {
    bool any = false;
    float best = maxDistance;
    // A zero direction gives no line to follow. The negated comparison turns away NaN as well as
    // negative distances; zero and infinity pass.
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return false;
    }
    bullet_->SweepNearestFirst(origin, direction, maxDistance, 0.0f, best, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.Raycast(origin, direction, best, hit)) {
            if (!any || Nearer(hit, entry, nearest)) {
                nearest = {&entry, hit};
                best = hit.distance;
                any = true;
            }
        }
    });
    return any;
}

void PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, Filter filter,
                              std::vector<Found>& hits) const {
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
        return;
    }
    const std::size_t from = hits.size();
    // No hit shortens this walk: the limit stays kUnlimited and each shape is cast over the full
    // maxDistance, so a collider behind another is still reported.
    bullet_->Sweep(origin, direction, maxDistance, 0.0f, kUnlimited, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.Raycast(origin, direction, maxDistance, hit)) {
            hits.push_back({&entry, hit});
        }
    });
    SortByJoinOrder(hits, from);
}

bool PhysicsWorld::SphereCastNearest(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                     Filter filter, Found& nearest) const {
    bool any = false;
    float best = maxDistance;
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return false;
    }
    // The radius goes to the tree walk as well as to the shape test: a sphere can touch a collider
    // whose bounds its centre line misses.
    bullet_->SweepNearestFirst(origin, direction, maxDistance, radius, best, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.SphereCast(origin, radius, direction, best, hit)) {
            if (!any || Nearer(hit, entry, nearest)) {
                nearest = {&entry, hit};
                best = hit.distance;
                any = true;
            }
        }
    });
    return any;
}

void PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                                 Filter filter, std::vector<Found>& hits) const {
    if (direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f) || !(radius >= 0.0f)) {
        return;
    }
    const std::size_t from = hits.size();
    bullet_->Sweep(origin, direction, maxDistance, radius, kUnlimited, [&](const ColliderEntry& entry) {
        ColliderGeometry::Hit hit;
        if (filter.Accepts(entry) && entry.geometry.SphereCast(origin, radius, direction, maxDistance, hit)) {
            hits.push_back({&entry, hit});
        }
    });
    SortByJoinOrder(hits, from);
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, Filter filter,
                                 std::vector<const ColliderEntry*>& found) const {
    if (!(radius >= 0.0f)) {
        return;
    }
    std::vector<const ColliderEntry*> candidates;
    // Bounds takes the full size, so radius 1.5 asks for a box 3 wide. Its corners lie about 2.6
    // from the centre, hence the exact test on each candidate.
    CollidersInBounds(Bounds(center, Vector3::one() * (2.0f * radius)), candidates);
    // Candidates arrive in join order from CollidersInBounds and are filtered in that order, so no
    // second sort is needed.
    for (const ColliderEntry* entry : candidates) {
        if (filter.Accepts(*entry) && entry->geometry.OverlapsSphere(center, radius)) {
            found.push_back(entry);
        }
    }
}

// Neither a filter nor an exact shape test is applied here; callers that need real contact narrow
// the result, as OverlapSphere does.
void PhysicsWorld::CollidersInBounds(const Bounds& bounds, std::vector<const ColliderEntry*>& found) const {
    if (bullet_->queryTree.m_root == nullptr) {
        return;
    }
    const std::size_t from = found.size();
    LeafCollector collector;
    collector.found = &found;
    bullet_->queryTree.collideTV(bullet_->queryTree.m_root, VolumeOf(bounds), collector);
    SortByJoinOrder(found, from);
}

RaycastHit PhysicsWorld::MakeHit(const Found& found) {
    RaycastHit hit;
    hit.point = found.hit.point;
    hit.normal = found.hit.normal;
    hit.distance = found.hit.distance;
    hit.SetCollider(Ref<Collider>::FromSlot(found.entry->slot));
    return hit;
}

void PhysicsWorld::TrackQueryJob(const JobHandle& handle) {
    // Finished jobs are dropped as a new one arrives, which keeps the list short when many batches
    // come between syncs.
    queryJobs_.erase(
        std::remove_if(queryJobs_.begin(), queryJobs_.end(), [](const JobHandle& job) { return job.IsCompleted(); }),
        queryJobs_.end());
    queryJobs_.push_back(handle);
}

// Sync calls this before anything else, since batches still running read the tree that the refresh
// is about to change.
void PhysicsWorld::CompleteQueryJobs() {
    if (queryJobs_.empty()) {
        return;
    }
    // The loop runs over a local vector, so a handle tracked meanwhile cannot disturb it. A
    // moved-from vector has no guaranteed content, hence the clear.
    auto jobs = std::move(queryJobs_);
    queryJobs_.clear();
    for (const JobHandle& job : jobs) {
        // The world only needs the batch finished; a failure of its body is logged rather than lost.
        try {
            // The try sits inside the loop, so one failed batch does not leave the later ones
            // unwaited.
            job.Complete();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
}

}  // namespace corvane::platform
