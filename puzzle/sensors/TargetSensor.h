#pragma once

#include <array>
#include <utility>
#include <vector>

#include "foundation/core/HitDistanceComparer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/SphereCollider.h"
#include "puzzle/sensors/ISensorBlockSource.h"
#include "puzzle/sensors/ISensorTarget.h"

namespace corvane {

// Watches its trigger sphere for objects that can be targeted and checks its line of sight to the first of them
// every frame with one ray from its eye, publishing what it sees as its target. While it is active (its timer
// runs) or blocked it keeps no target. Candidates that are destroyed or deactivated are dropped, since no
// trigger exit comes for them.
class TargetSensor : public platform::Behaviour {
public:
    static constexpr int kHitCapacity = 16;
    static constexpr float kMinDirectionLength = 0.00001f;
    static constexpr const char* kBlockStartedText = "[TargetSensor] Blocked";
    static constexpr const char* kBlockEndedText = "[TargetSensor] Unblocked";

    // Raised on every SetTarget with the current target (none included), also when it did not change.
    platform::Event<const platform::Ref<ISensorTarget>&> TargetChanged;
    platform::Event<> Activated;
    platform::Event<> Deactivated;

    platform::LayerMask RayMask = 0;
    // A hit here without a sensor target ends the search with no target.
    platform::LayerMask ObstacleMask = 0;
    // A hit here ends the search with no target, sensor target or not.
    platform::LayerMask HidingMask = 0;
    float RangeCastRadius = 0.05f;
    platform::Ref<platform::Transform> Eye;  // required
    platform::Ref<platform::Collider> SelfCollider;
    platform::Ref<ISensorBlockSource> BlockSource;  // optional

    // The radius of the trigger sphere.
    float Range() const;
    // The first live candidate, or none.
    platform::Ref<ISensorTarget> FirstCandidate() const;
    void SetTarget(const platform::Ref<ISensorTarget>& target);
    void Activate();
    void Deactivate();
    // The line-of-sight search towards the first candidate.
    void Scan();

    bool IsActive() const { return runtime_->isActive; }
    bool IsBlocked() const { return runtime_->isBlocked; }
    const platform::Vector3& TargetPoint() const { return runtime_->targetPoint; }
    const platform::Ref<ISensorTarget>& Target() const { return runtime_->target; }
    const platform::Ref<platform::SphereCollider>& Trigger() const { return runtime_->trigger; }
    const std::vector<platform::Ref<ISensorTarget>>& Candidates() const { return runtime_->candidates; }

    void Awake() override;
    void OnEnable() override;
    // Lets go of its target, so that nothing stays targeted by a sensor that no longer looks.
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    struct Runtime {
        bool isActive = false;
        bool isBlocked = false;
        platform::Vector3 targetPoint;
        platform::Ref<ISensorTarget> target;
        platform::Ref<platform::SphereCollider> trigger;
        std::vector<platform::Ref<ISensorTarget>> candidates;
        // One entry per trigger enter of a sensor target; an exit ends the last one of that target.
        std::vector<std::pair<platform::Ref<ISensorTarget>, platform::Subscription>> watched;
        std::array<platform::RaycastHit, kHitCapacity> hitBuffer{};
    };

    void OnTargetabilityChanged(ISensorTarget& target);
    void OnBlockStarted();
    void OnBlockEnded();
    void RemoveCandidate(const platform::Ref<ISensorTarget>& target);
    // Drops candidates and watches of objects that are gone; clears the target when that empties the list.
    void DropDeadCandidates();
    static platform::Ref<ISensorTarget> FindTarget(const platform::Collider& collider);

    platform::ResetOnCopy<Runtime> runtime_;
    platform::SubscriptionList blockSubscriptions_;
    HitDistanceComparer HitComparer;
};

}  // namespace corvane
