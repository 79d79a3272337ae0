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

LockableBody::LockableBody(const LockableBody& other)
    : Behaviour(other),
      IGrabbable(other),
      ISensorTarget(other),
      physicsBody(other.physicsBody),
      chargeSeconds(other.chargeSeconds),
      lockSeconds(other.lockSeconds),
      lockedMaterial(other.lockedMaterial),
      impactEvent(other.impactEvent),
      impactRtpc(other.impactRtpc),
      impactScale(other.impactScale),
      exchangeable(other.exchangeable),
      layerTarget(other.layerTarget),
      defaultLayerName(other.defaultLayerName),
      hoverLayerName(other.hoverLayerName) {}

void LockableBody::Awake() {
    if (!physicsBody) {
        physicsBody = GetComponent<platform::Rigidbody>();
    }
}

void LockableBody::Start() {
    defaultLayerName = LayerMask::LayerToName(layerTarget->layer());
}

void LockableBody::ForceRelease() {
    if (isLocked_) {
        triggered_.Raise(*this);
    }
}

void LockableBody::ApplyLock() {
    savedSettings_ = RigidbodySettings::Capture(*physicsBody);
    LockedPreset().Apply(*physicsBody);
    isLocked_ = true;
    const Ref<Collider> collider = GetComponent<Collider>();
    savedMaterial_ = collider->sharedMaterial();
    collider->SetMaterial(lockedMaterial);
    Locked.Raise(*this);
}

void LockableBody::ReleaseLock() {
    // Releasing never throws the body: only a fall keeps its speed.
    const Vector3 velocity = physicsBody->velocity();
    physicsBody->SetVelocity(Vector3(0.0f, velocity.y <= 0.0f ? velocity.y : 0.0f, 0.0f));
    savedSettings_.Apply(*physicsBody);
    isLocked_ = false;
    GetComponent<Collider>()->SetMaterial(savedMaterial_);
    savedMaterial_ = Ref<PhysicMaterial>();
    Unlocked.Raise(*this);
}

std::vector<LockableBody::Entry>::iterator LockableBody::Find(const Ref<Component>& source) {
    for (auto it = locks_.begin(); it != locks_.end(); ++it) {
        if (it->first.Slot() == source.Slot()) {
            return it;
        }
    }
    return locks_.end();
}

void LockableBody::SetLock(const Ref<Component>& source, std::shared_ptr<LockState> state) {
    if (source.IsEmpty()) {
        throw ArgumentNullError("source");
    }
    if (!state) {
        throw ArgumentNullError("state");
    }
    if (const auto it = Find(source); it != locks_.end()) {
        locks_.erase(it);
    }
    locks_.emplace_back(source, std::move(state));
}

void LockableBody::RemoveLock(const Ref<Component>& source) {
    if (const auto it = Find(source); it != locks_.end()) {
        locks_.erase(it);
    }
}

bool LockableBody::IsHoverable() const {
    return !isLocked_ && locks_.empty();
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
    if (charging_) {
        if (charge_ < 1.0f) {
            charge_ += deltaTime / chargeSeconds;
        } else {
            const bool wasLocked = isLocked_;
            charge_ = 1.0f;
            if (wasLocked) {
                triggered_.Raise(*this);
            }
            Debug::Log(kFullChargeText);
            ownLock_ = LockState::Timed(lockSeconds);
            SetLock(Ref<Component>(this), ownLock_);
        }
    } else if (charge_ > 0.0f) {
        bool ownLockPlaced = false;
        for (const Entry& entry : locks_) {
            ownLockPlaced = ownLockPlaced || entry.second == ownLock_;
        }
        if (!ownLockPlaced) {
            charge_ = Mathf::Max(0.0f, charge_ - deltaTime / chargeSeconds);
        }
    }
    ChargeChanged.Raise(charge_);
    TickLocks();
}

void LockableBody::TickLocks() {
    const float deltaTime = Time::deltaTime();
    scratch_.clear();
    for (const Entry& entry : locks_) {
        if (entry.second->Kind() == LockKind::Timed) {
            entry.second->Tick(deltaTime);
            if (entry.second->IsExpired()) {
                scratch_.push_back(entry.first);
            }
        }
    }
    for (const Ref<Component>& source : scratch_) {
        RemoveLock(source);
        Debug::Log(std::string(kLogPrefix) + "The timed lock of " + SourceName(source) + " has expired.");
    }
    scratch_.clear();
}

void LockableBody::ClearPermanentLocks() {
    scratch_.clear();
    for (const Entry& entry : locks_) {
        if (entry.second->Kind() == LockKind::Permanent) {
            scratch_.push_back(entry.first);
        }
    }
    for (const Ref<Component>& source : scratch_) {
        RemoveLock(source);
    }
    scratch_.clear();
}

void LockableBody::OnCollisionEnter(Collision& collision) {
    const float speed = collision.relativeVelocity().magnitude();
    const float t = Mathf::InverseLerp(0.0f, impactScale, speed);
    impactRtpc.SetValue(gameObject(), t * kImpactRtpcTop);
    impactEvent.Post(gameObject());
}

}  // namespace corvane
