/*
 * Keeps a list of candidates from trigger enters, exits and targetability events, and turns it
 * into one published target. Each Update first prunes dead entries, then clears the target if the
 * sensor is active or blocked, or else scans along a ray toward the first candidate. SetTarget is
 * the one place the stored target changes, so the object's callbacks and TargetChanged stay in
 * step. Awake must run before Range or a scan, as both need the trigger sphere.
 */
#include "puzzle/sensors/TargetSensor.h"

#include <algorithm>
#include <span>

#include "foundation/core/LayerMaskContains.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace corvane {

using namespace corvane::platform;

void TargetSensor::Awake() {
    runtime_->trigger = GetComponent<SphereCollider>();
}

float TargetSensor::Range() const {
    return runtime_->trigger->radius();
}

Ref<ISensorTarget> TargetSensor::FirstCandidate() const {
    for (const Ref<ISensorTarget>& candidate : runtime_->candidates) {
        if (candidate) {
            return candidate;
        }
    }
    return nullptr;
}

void TargetSensor::SetTarget(const Ref<ISensorTarget>& target) {
    Runtime& state = *runtime_;
    // The callbacks run only on a real change, the old target released before the new one is told.
    // During them Target() still returns the old one.
    if (!(target == state.target)) {
        if (state.target) {
            state.target->OnUntargeted();
        }
        if (target) {
            target->OnTargeted();
        }
    }
    state.target = target;
    // A copy: a handler may set another target during the raise.
    const Ref<ISensorTarget> current = state.target;
    TargetChanged.Raise(current);
}

void TargetSensor::Activate() {
    runtime_->isActive = true;
    Activated.Raise();
}

void TargetSensor::Deactivate() {
    runtime_->isActive = false;
    Deactivated.Raise();
}

void TargetSensor::OnEnable() {
    if (BlockSource) {
        blockSubscriptions_ += BlockSource->BlockStarted().Subscribe(this, &TargetSensor::OnBlockStarted);
        blockSubscriptions_ += BlockSource->BlockEnded().Subscribe(this, &TargetSensor::OnBlockEnded);
    }
}

void TargetSensor::OnDisable() {
    blockSubscriptions_.Clear();
    // With no target held, disabling raises no TargetChanged.
    if (runtime_->target) {
        SetTarget(nullptr);
    }
}

void TargetSensor::OnBlockStarted() {
    Debug::Log(kBlockStartedText);
    // Only the flag is set here; the target is let go by the next Update.
    runtime_->isBlocked = true;
}

void TargetSensor::OnBlockEnded() {
    Debug::Log(kBlockEndedText);
    runtime_->isBlocked = false;
}

void TargetSensor::DropDeadCandidates() {
    Runtime& state = *runtime_;
    // Erasing an entry also destroys its subscription.
    std::erase_if(state.watched, [](const auto& entry) { return !entry.first; });
    const auto dropped = std::erase_if(state.candidates, [](const Ref<ISensorTarget>& c) { return !c; });
    // The dropped count keeps an already empty list from raising TargetChanged on every frame.
    if (dropped > 0 && state.candidates.empty()) {
        SetTarget(nullptr);
    }
}

void TargetSensor::Update() {
    DropDeadCandidates();
    if (!FirstCandidate()) {
        return;
    }
    if (runtime_->isActive || runtime_->isBlocked) {
        SetTarget(nullptr);
    } else {
        Scan();
    }
}

void TargetSensor::Scan() {
    Runtime& state = *runtime_;
    const Vector3 origin = Eye->position();
    // The first candidate only gives the direction. The target becomes the first sensor target met
    // along the ray, which may be a different object.
    Vector3 direction = FirstCandidate()->AimPoint() - origin;
    const float length = direction.magnitude();
    // An offset of (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8); an aim point at the eye gives
    // zero instead of a division by almost nothing.
    direction = length > kMinDirectionLength ? direction / length : Vector3::zero();
    const int count = Physics::RaycastNonAlloc(origin, direction, std::span<RaycastHit>(state.hitBuffer), Range(),
                                               RayMask, QueryTriggerInteraction::UseGlobal);
    // Limits the sort to this cast's hits, since the rest of the buffer may hold results of
    // earlier scans.
    const auto hits = std::span<RaycastHit>(state.hitBuffer).first(static_cast<std::size_t>(count));
    std::sort(hits.begin(), hits.end(), HitComparer);
    for (const RaycastHit& hit : hits) {
        const Ref<Collider> collider = hit.collider();
        if (collider == SelfCollider) {
            continue;
        }
        if (!collider) {
            continue;
        }
        const Ref<GameObject> object = collider->gameObject();
        // Tested before the target lookup, so a hiding layer wins even on an object that is a
        // sensor target. The target point keeps its former value.
        if (LayerMaskContains(object, HidingMask)) {
            SetTarget(nullptr);
            return;
        }
        if (const Ref<ISensorTarget> target = FindTarget(*collider)) {
            state.targetPoint = hit.point;
            SetTarget(target);
            return;
        }
        // Tested after the target lookup, so a sensor target on an obstacle layer still counts. A
        // plain obstacle moves the target point although no target is set.
        if (LayerMaskContains(object, ObstacleMask)) {
            state.targetPoint = hit.point;
            SetTarget(nullptr);
            return;
        }
    }
    SetTarget(nullptr);
}

Ref<ISensorTarget> TargetSensor::FindTarget(const Collider& collider) {
    Ref<ISensorTarget> target;
    collider.gameObject()->TryGetComponent(target);
    return target;
}

void TargetSensor::RemoveCandidate(const Ref<ISensorTarget>& target) {
    auto& candidates = runtime_->candidates;
    // Removes one entry, not all: an object that entered with two colliders is listed twice and
    // stays a candidate after the first exit.
    const auto found = std::find(candidates.begin(), candidates.end(), target);
    if (found != candidates.end()) {
        candidates.erase(found);
    }
    if (candidates.empty()) {
        SetTarget(nullptr);
    }
}

void TargetSensor::OnTriggerEnter(Collider& other) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const Ref<ISensorTarget> target = FindTarget(other);
    if (!target) {
        return;
    }
    // An object that cannot be targeted yet is still watched below, so its change event can add it
    // later.
    if (target->CanBeTargeted()) {
        runtime_->candidates.push_back(target);
    }
    // One subscription per enter keeps the counts matched: with two colliders inside, a change
    // runs the handler twice and adds or removes two entries.
    runtime_->watched.emplace_back(
        target, target->TargetabilityChanged().Subscribe(this, &TargetSensor::OnTargetabilityChanged));
}

void TargetSensor::OnTriggerExit(Collider& other) {
    if (!isActiveAndEnabled()) {
        return;
    }
    const Ref<ISensorTarget> target = FindTarget(other);
    if (!target) {
        return;
    }
    // If it cannot be targeted, the change event has already taken it off the list.
    if (target->CanBeTargeted()) {
        RemoveCandidate(target);
    }
    auto& watched = runtime_->watched;
    const auto last =
        std::find_if(watched.rbegin(), watched.rend(), [&target](const auto& entry) { return entry.first == target; });
    if (last != watched.rend()) {
        // Turns the reverse iterator into a forward one to the same element: for index 2, next
        // points at index 1 and its base is index 2.
        watched.erase(std::next(last).base());
    }
}

void TargetSensor::OnTargetabilityChanged(ISensorTarget& target) {
    const Ref<ISensorTarget> changed(&target);
    if (target.CanBeTargeted()) {
        runtime_->candidates.push_back(changed);
        return;
    }
    RemoveCandidate(changed);
}

}  // namespace corvane
