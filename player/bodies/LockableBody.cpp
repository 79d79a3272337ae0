/*
 * Lets a prop be held, barred from grabbing and charged. A grab swaps the rigidbody settings and
 * collider material for the held ones, and the release puts back what was saved. Update moves the
 * charge, reports it and then ticks the lock list, which decides together with the held flag
 * whether the body is hoverable. At full charge a held body asks its holder to let go through the
 * triggered event, and the body places a timed lock on itself.
 */
#include "player/bodies/LockableBody.h"

#include <limits>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

namespace {
constexpr float kImpactRtpcTop = 100.0f;

std::string SourceName(const Ref<Component>& source) {
    const Component* component = source.Get();
    return component != nullptr ? component->name() : "(destroyed)";
}
}  // namespace

const RigidbodySettings& LockableBody::LockedPreset() {
    static const RigidbodySettings preset{1e-7f,
                                          0.0f,
                                          0.0f,
                                          std::numeric_limits<float>::infinity(),
                                          false,
                                          false,
                                          CollisionDetectionMode::ContinuousDynamic};
    return preset;
}

void LockableBody::Awake() {
    if (!physicsBody) {
        physicsBody = GetComponent<platform::Rigidbody>();
    }
}

void LockableBody::Start() {
    defaultLayerName = LayerMask::LayerToName(layerTarget->layer());
}

void LockableBody::ForceRelease() {
    if (runtime_->isLocked) {
        triggered_.Raise(*this);
    }
}

void LockableBody::ApplyLock() {
    // Settings and material are saved before they are overwritten, so ReleaseLock must run before
    // this is called again; otherwise the held preset would be saved as the body's own.
    runtime_->savedSettings = RigidbodySettings::Capture(*physicsBody);
    LockedPreset().Apply(*physicsBody);
    runtime_->isLocked = true;
    const Ref<Collider> collider = GetComponent<Collider>();
    runtime_->savedMaterial = collider->sharedMaterial();
    collider->SetMaterial(lockedMaterial);
    Locked.Raise(*this);
}

void LockableBody::ReleaseLock() {
    // Releasing never throws the body: only a fall keeps its speed.
    const Vector3 velocity = physicsBody->velocity();
    // A velocity of (3, -2, 1) becomes (0, -2, 0), while (3, 2, 1) becomes zero.
    physicsBody->SetVelocity(Vector3(0.0f, velocity.y <= 0.0f ? velocity.y : 0.0f, 0.0f));
    runtime_->savedSettings.Apply(*physicsBody);
    runtime_->isLocked = false;
    GetComponent<Collider>()->SetMaterial(runtime_->savedMaterial);
    runtime_->savedMaterial = Ref<PhysicMaterial>();
    Unlocked.Raise(*this);
}

std::vector<LockableBody::Entry>::iterator LockableBody::Find(const Ref<Component>& source) {
    for (auto it = runtime_->locks.begin(); it != runtime_->locks.end(); ++it) {
        if (it->first.Slot() == source.Slot()) {
            return it;
        }
    }
    return runtime_->locks.end();
}

void LockableBody::SetLock(const Ref<Component>& source, std::shared_ptr<LockState> state) {
    if (source.IsEmpty()) {
        throw ArgumentNullError("source");
    }
    if (!state) {
        throw ArgumentNullError("state");
    }
    // Both checks come before the list changes; a replaced lock's entry moves to the end.
    if (const auto it = Find(source); it != runtime_->locks.end()) {
        runtime_->locks.erase(it);
    }
    runtime_->locks.emplace_back(source, std::move(state));
}

void LockableBody::RemoveLock(const Ref<Component>& source) {
    if (const auto it = Find(source); it != runtime_->locks.end()) {
        runtime_->locks.erase(it);
    }
}

bool LockableBody::IsHoverable() const {
    return !runtime_->isLocked && runtime_->locks.empty();
}

void LockableBody::SetHovered(bool hovered) {
    const std::string& layerName = hovered && !exchangeable->IsExchanging() ? hoverLayerName : defaultLayerName;
    const int layer = LayerMask::NameToLayer(layerName);
    if (layer < 0) {
        Debug::LogError(Format(kUnknownLayerFormat, layerName), this);
        return;
    }
    layerTarget->SetLayer(layer);
}

Vector3 LockableBody::AimPoint() const {
    return transform()->position();
}

void LockableBody::Update() {
    const float deltaTime = Time::deltaTime();
    if (runtime_->charging) {
        if (runtime_->charge < 1.0f) {
            // With 0.5 charge seconds, a 0.02 second frame adds 0.04. A step from 0.98 reports
            // 1.02, and the next charging frame sets 1 and takes the full-charge branch.
            runtime_->charge += deltaTime / chargeSeconds;
        } else {
            const bool wasLocked = runtime_->isLocked;
            runtime_->charge = 1.0f;
            if (wasLocked) {
                triggered_.Raise(*this);
            }
            Debug::Log(kFullChargeText);
            // While charging goes on, each frame here replaces the own lock with a fresh one, so
            // its countdown really starts when charging stops.
            runtime_->ownLock = LockState::Timed(lockSeconds);
            SetLock(Ref<Component>(this), runtime_->ownLock);
        }
    } else if (runtime_->charge > 0.0f) {
        bool ownLockPlaced = false;
        for (const Entry& entry : runtime_->locks) {
            // Compared by object. SetLock lets no null state into the list, so an own lock that
            // was never placed matches nothing and the charge falls at once.
            ownLockPlaced = ownLockPlaced || entry.second == runtime_->ownLock;
        }
        if (!ownLockPlaced) {
            runtime_->charge = Mathf::Max(0.0f, runtime_->charge - deltaTime / chargeSeconds);
        }
    }
    ChargeChanged.Raise(runtime_->charge);
    // Ticking comes last, so a 3 second lock placed above has 2.98 left after a 0.02 second frame,
    // and once it expires the charge starts falling on the next frame.
    TickLocks();
}

void LockableBody::TickLocks() {
    const float deltaTime = Time::deltaTime();
    // One pass ticks the timed locks and takes out exactly the entries that expired.
    std::erase_if(runtime_->locks, [deltaTime](const Entry& entry) {
        // This test also changes the lock it looks at; erase_if calls it once per entry, so an
        // entry gets one tick per pass.
        if (entry.second->Kind() != LockKind::Timed) {
            return false;
        }
        entry.second->Tick(deltaTime);
        if (!entry.second->IsExpired()) {
            return false;
        }
        Debug::Log(Format(kTimedLockExpiredFormat, SourceName(entry.first)));
        return true;
    });
}

void LockableBody::ClearPermanentLocks() {
    std::erase_if(runtime_->locks, [](const Entry& entry) { return entry.second->Kind() == LockKind::Permanent; });
}

void LockableBody::OnCollisionEnter(Collision& collision) {
    const float speed = collision.relativeVelocity().magnitude();
    const float t = Mathf::InverseLerp(0.0f, impactScale, speed);
    // With the default scale of 100, a speed of 25 gives t = 0.25 and a parameter value of 25. It
    // is set before the event is posted, so the sound starts with it.
    impactRtpc.SetValue(gameObject(), t * kImpactRtpcTop);
    impactEvent.Post(gameObject());
}

}  // namespace corvane
