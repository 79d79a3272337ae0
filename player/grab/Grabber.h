#pragma once

#include "platform/character/CharacterMovement.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "player/aim/LayerMaskAsset.h"
#include "player/bodies/IGrabbable.h"
#include "player/camera/CameraLook.h"

namespace corvane {

// Picks a prop up with the use action, carries it in front of the view and puts it down with the next use.
// While holding, every physics step drives the prop's body by velocity toward a hold point in front of the
// camera and turns it to keep its axis-snapped orientation relative to the player, following the view's yaw.
// The prop drops when use is pressed again, when it lags too far behind for too long, when it asks to leave
// the hands, or when it is gone (destroyed or taken out of play) while held.
class Grabber : public platform::Behaviour {
public:
    Grabber() = default;

    // Raised after a prop was taken and after one was let go.
    platform::Event<> Grabbed;
    platform::Event<> Released;

    // Configuration; the character movement defaults to the one on the same object.
    platform::Ref<platform::CharacterMovement> characterMovement;
    platform::Ref<platform::Transform> holdOrigin;
    platform::Ref<LayerMaskAsset> layerMask;
    float maxDistance = 3.0f;      // reach of the grab ray, metres
    float holdDistance = 2.5f;     // of the hold point from holdOrigin, metres
    float smoothTime = 0.02f;      // seconds
    float minCarryPitch = -70.0f;  // degrees; positive pitch looks down
    float maxCarryPitch = 50.0f;
    float dropDistance = 1.5f;  // metres the prop may lag behind the hold point
    float dropDelay = 0.3f;     // seconds it may lag before it drops

    // The view whose aim ray, pitch and yaw the grabber uses; set by the spawner, required.
    const platform::Ref<CameraLook>& cameraLook() const { return cameraLook_; }
    void SetCameraLook(const platform::Ref<CameraLook>& look) { cameraLook_ = look; }

    bool IsHolding() const { return static_cast<bool>(runtime_->held); }
    const platform::Ref<IGrabbable>& held() const { return runtime_->held; }
    const platform::Vector3& heldForward() const { return runtime_->heldForward; }
    const platform::Vector3& heldUp() const { return runtime_->heldUp; }
    bool dropTimerRunning() const { return runtime_->dropTimerRunning; }
    float dropTimer() const { return runtime_->dropTimer; }

    // Takes the target when it is hoverable; a null target raises an argument-null error.
    void Grab(const platform::Ref<IGrabbable>& target);
    void Release();
    // The unit axis nearest to v, signed; ties go to z, and a zero component counts as positive.
    static platform::Vector3 SnapToAxis(const platform::Vector3& v);

    void Awake() override;
    // The use action.
    void Update() override;
    // The carry.
    void FixedUpdate() override;

private:
    void OnHeldTriggered(LockableBody& body);
    void Carry(float deltaTime);
    void CheckDistance(const platform::Vector3& holdPoint, float deltaTime);
    // The held prop was destroyed, lost its body or left play.
    bool HeldIsGone() const;
    // Forgets a prop that is gone without calling into it.
    void LetGoOfGone();
    // The tail of every let-go: nothing held, and the listeners told.
    void ForgetHeld();

    platform::Ref<CameraLook> cameraLook_;
    platform::Subscription heldTriggered_;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<IGrabbable> held{};
        platform::Vector3 heldForward{};
        platform::Vector3 heldUp{};
        bool dropTimerRunning = false;
        float dropTimer = 0.0f;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
