/*
 * Turns sensor state into visuals and sound along two paths. Sensor events store the current
 * target and start or stop the active-period effects, while Update polls the sensor each frame and
 * picks Track or Idle. Track aims the head, beam and impact marker, and Idle hides the last two.
 * Both go through StartTracking and StopTracking, whose shared flag keeps the tracking sounds to
 * one per change.
 */
#include "puzzle/sensors/TargetReactor.h"

#include "foundation/materials/ShaderPropertyId.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

namespace corvane {

using namespace corvane::platform;

namespace {

constexpr float kMinDirectionLength = 0.00001f;

bool IsZero(const Vector3& vector) {
    return vector.magnitude() <= kMinDirectionLength;
}

}  // namespace

int TargetReactor::DistancePropertyId() {
    return ShaderPropertyId<kDistanceProperty>();
}

void TargetReactor::OnEnable() {
    // Everything that can fail comes before the subscriptions, so a failed enable leaves none behind.
    Runtime& state = *runtime_;
    if (SharedRenderers.empty()) {
        throw IndexOutOfRangeError("The reactor has no shared renderer.");
    }
    // The list was checked above because front() on an empty vector is undefined.
    state.sharedMaterial = SharedRenderers.front()->material();
    for (const Ref<Renderer>& renderer : SharedRenderers) {
        renderer->SetMaterial(state.sharedMaterial);
    }
    // Cleared so that enabling again does not add a second set of materials to the first.
    state.distanceMaterials.clear();
    for (const Ref<Renderer>& renderer : DistanceRenderers) {
        state.distanceMaterials.push_back(renderer->material());
    }
    TargetSensor& sensor = *Sensor;
    sensorSubscriptions_ += sensor.TargetChanged.Subscribe(this, &TargetReactor::OnTargetChanged);
    sensorSubscriptions_ += sensor.Activated.Subscribe(this, &TargetReactor::OnActivated);
    sensorSubscriptions_ += sensor.Deactivated.Subscribe(this, &TargetReactor::OnDeactivated);
}

void TargetReactor::OnDisable() {
    // Sensor events are cut off first; the stop sound then follows only if tracking was under way,
    // while the deactivate sound is posted on every disable.
    sensorSubscriptions_.Clear();
    StopTracking();
    DeactivateSound.Post(gameObject());
}

void TargetReactor::OnTargetChanged(const Ref<ISensorTarget>& target) {
    runtime_->target = target;
}

void TargetReactor::OnActivated() {
    Animator->SetBool(kActiveBool, true);
    Animator->SetTrigger(kActivateTrigger);
    // Rewound before playing, so each activation shows the effect from its beginning.
    Particles->SetTime(0.0f);
    Particles->Play(true);
    ActivateSound.Post(gameObject());
}

void TargetReactor::OnDeactivated() {
    Animator->SetBool(kActiveBool, false);
    // Ends emission only; particles already in the air live out their time.
    Particles->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    DeactivateSound.Post(gameObject());
}

void TargetReactor::SetDistanceParameter(float value) {
    for (const Ref<Material>& material : runtime_->distanceMaterials) {
        material->SetFloat(DistancePropertyId(), value);
    }
}

void TargetReactor::StartTracking() {
    // Track calls this every frame, so without the flag the start sounds would be posted again
    // each frame.
    if (runtime_->isTracking) {
        return;
    }
    TrackingStartSound.Post(gameObject());
    TrackingStartExtraSound.Post(gameObject());
    runtime_->isTracking = true;
}

void TargetReactor::StopTracking() {
    if (!runtime_->isTracking) {
        return;
    }
    TrackingStopSound.Post(gameObject());
    runtime_->isTracking = false;
}

void TargetReactor::Update() {
    const float deltaTime = Time::deltaTime();
    // A sensor that is gone sees nothing and is not active; a target that is gone is no target.
    if (!Sensor) {
        Idle(true, deltaTime);
        return;
    }
    const Ref<ISensorTarget>& target = runtime_->target;
    if (target && !Sensor->IsActive() && !Sensor->IsBlocked()) {
        Track(*target, deltaTime);
    } else {
        // An active sensor holds the head still; a blocked one, or one without a target, lets it
        // spin.
        Idle(!Sensor->IsActive(), deltaTime);
    }
}

void TargetReactor::Track(const ISensorTarget& target, float deltaTime) {
    StartTracking();
    const Vector3 toAim = target.AimPoint() - Head->position();
    // Height is removed so that the head turns level, while the beam and impact marker below use
    // the full direction.
    const Vector3 flat = Vector3::ProjectOnPlane(toAim, Vector3::up());
    // A target straight above or below gives no direction to turn to: the head holds its rotation.
    if (!IsZero(flat)) {
        // The share of the turn taken grows with frame time: a frame of 0.02 seconds gives 30 *
        // 0.02 = 0.6 of the way to the target.
        const Vector3 forward = Vector3::Slerp(Head->forward(), flat, kHeadTurnRate * deltaTime);
        if (!IsZero(forward)) {
            Head->SetForward(forward);
        }
    }
    const Vector3 targetPoint = Sensor->TargetPoint();
    // Measured from the beam to the point the sensor's ray hit, not to the aim point. A gap of 4
    // gives a scale of (1, 1, 4), and the materials receive the same 4.
    const float length = Vector3::Distance(Beam->position(), targetPoint);
    Beam->SetLocalScale(Vector3(1.0f, 1.0f, length));
    if (!IsZero(toAim)) {
        Beam->SetForward(toAim);
    }
    Beam->gameObject()->SetActive(true);
    Impact->SetPosition(targetPoint);
    if (!IsZero(toAim)) {
        Impact->SetForward(toAim);
    }
    Impact->gameObject()->SetActive(true);
    SetDistanceParameter(length);
}

void TargetReactor::Idle(bool spin, float deltaTime) {
    if (spin) {
        // Multiplying on the left turns the head about the world's up axis even when it is tilted.
        // At 60 degrees per second, a 0.02 second frame adds 1.2 degrees.
        Head->SetRotation(Quaternion::AngleAxis(IdleTurnSpeed * deltaTime, Vector3::up()) * Head->rotation());
    }
    Beam->gameObject()->SetActive(false);
    Impact->gameObject()->SetActive(false);
    StopTracking();
}

}  // namespace corvane
