#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/SoundEvent.h"
#include "platform/sound/SoundRtpc.h"
#include "player/bodies/IGrabbable.h"
#include "player/bodies/LockState.h"
#include "player/bodies/RigidbodySettings.h"
#include "player/exchange/ExchangeableGroup.h"
#include "puzzle/sensors/ISensorTarget.h"

namespace corvane {

// A physics prop the player can pick up and carry. Three pieces of state, each independent of the others:
// - locked while a grabber holds it: a velocity-driven preset with the locked physic material, given back at
//   release;
// - grab locks by source: while any is placed the body can be neither hovered nor grabbed; timed ones expire;
// - a charge that rises while a target sensor sees the body: at full charge a held body leaves the holder's
//   hands, and the body locks itself against grabbing for a while before the charge falls back.
// It also switches an object to the hover layer while hovered, and sounds its impacts.
class LockableBody : public platform::Behaviour, public IGrabbable, public ISensorTarget {
public:
    static constexpr const char* kDefaultLayerName = "Default";
    static constexpr const char* kHoverLayerName = "Hovered";
    static constexpr const char* kLogPrefix = "[LockableBody] ";
    static constexpr const char* kFullChargeText = "[LockableBody] Fully charged: locked against grabbing.";
    static constexpr const char* kTimedLockExpiredFormat = "[LockableBody] The timed lock of {0} has expired.";
    static constexpr const char* kUnknownLayerFormat = "LockableBody: no layer is named \"{0}\"; the layer is kept.";

    // The velocity-driven preset of a held body.
    static const RigidbodySettings& LockedPreset();

    LockableBody() = default;

    // Raised with this body.
    platform::Event<LockableBody&> Locked;
    platform::Event<LockableBody&> Unlocked;
    // Every frame, with the charge.
    platform::Event<float> ChargeChanged;

    // Configuration.
    platform::Ref<platform::Rigidbody> physicsBody;  // the body on the same object when left empty
    float chargeSeconds = 0.5f;                      // to rise from 0 to 1, and to fall back
    float lockSeconds = 3.0f;                        // the self lock at full charge
    platform::Ref<platform::PhysicMaterial> lockedMaterial;
    platform::SoundEvent impactEvent;
    platform::SoundRtpc impactRtpc;
    float impactScale = 100.0f;  // relative speed that maps to the parameter's top value
    platform::Ref<ExchangeableGroup> exchangeable;
    platform::Ref<platform::GameObject> layerTarget;
    std::string defaultLayerName = kDefaultLayerName;  // replaced at start by layerTarget's own layer
    std::string hoverLayerName = kHoverLayerName;

    float charge() const { return runtime_->charge; }
    bool charging() const { return runtime_->charging; }
    const std::shared_ptr<LockState>& ownLock() const { return runtime_->ownLock; }
    std::size_t LockCount() const { return runtime_->locks.size(); }

    // IGrabbable.
    // Raised with this body when it must leave the holder's hands.
    platform::Event<LockableBody&>& Triggered() override { return triggered_; }
    bool IsLocked() const override { return runtime_->isLocked; }
    platform::Ref<platform::Rigidbody> Rigidbody() const override { return physicsBody; }
    void ForceRelease() override;
    void OnGrabbed() override { ApplyLock(); }
    void OnReleased() override { ReleaseLock(); }
    void SetLock(const platform::Ref<platform::Component>& source, std::shared_ptr<LockState> state) override;
    void RemoveLock(const platform::Ref<platform::Component>& source) override;

    // IHoverable: only a body that is neither held nor grab-locked.
    bool IsHoverable() const override;
    void SetHovered(bool hovered) override;

    // ISensorTarget. The body never asks to be a candidate, so a sensor targets it only when it stands in the
    // way of another target; it never raises TargetabilityChanged.
    platform::Event<ISensorTarget&>& TargetabilityChanged() override { return targetabilityChanged_; }
    bool CanBeTargeted() const override { return false; }
    platform::Vector3 AimPoint() const override;
    void OnTargeted() override { StartCharging(); }
    void OnUntargeted() override { StopCharging(); }

    void StartCharging() { runtime_->charging = true; }
    void StopCharging() { runtime_->charging = false; }

    void ApplyLock();
    void ReleaseLock();
    void ClearPermanentLocks();
    void TickLocks();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(platform::Collision& collision) override;

private:
    using Entry = std::pair<platform::Ref<platform::Component>, std::shared_ptr<LockState>>;

    // The entry of the source (by identity, a destroyed source included), or end.
    std::vector<Entry>::iterator Find(const platform::Ref<platform::Component>& source);
    void RemoveCollected();

    // The collider's own material, put back at release.
    // The grab locks in the order they were placed; at most one per source.
    // Sources collected by a pass over the locks, removed after it; kept to reuse its storage.
    platform::Event<LockableBody&> triggered_;
    platform::Event<ISensorTarget&> targetabilityChanged_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool isLocked = false;
        std::shared_ptr<LockState> ownLock{};
        float charge = 0.0f;
        bool charging = false;
        RigidbodySettings savedSettings{};
        platform::Ref<platform::PhysicMaterial> savedMaterial{};
        std::vector<Entry> locks{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
