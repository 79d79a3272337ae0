#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Sequence.h"

namespace corvane {

class Respawner;

// How a copy of a prop enters play and how a prop leaves it. The carry makes the body a kinematic child of
// the respawner that made it, raises it out of the respawner by its own height while the material shows an
// effect centred there, lets it go with the respawner's velocity, and fades the effect out. The shrink turns
// the colliders off, freezes the body and scales the prop to nothing; the caller destroys it afterwards.
class CarryTween : public platform::Behaviour {
public:
    static constexpr const char* kOriginProperty = "_CarryOrigin";
    static constexpr const char* kFadeProperty = "_CarryFade";
    static constexpr float kShrinkDuration = 0.25f;

    static int OriginPropertyId();
    static int FadePropertyId();

    CarryTween() = default;

    // Raised when the carry sequence starts playing and when it reaches its end.
    platform::Event<> CarryStarted;
    platform::Event<> CarryEnded;

    // Configuration. The body and renderer default to the ones on the same object.
    platform::Ref<platform::Rigidbody> carryBody;
    platform::Ref<platform::Renderer> carryRenderer;
    float moveDuration = 1.0f;  // seconds of the rise
    float fadeDuration = 0.5f;  // seconds of the effect's fade-out

    bool IsCarrying() const { return runtime_->isCarrying; }
    const platform::Sequence& carrySequence() const { return runtime_->carrySequence; }
    const platform::Ref<platform::Material>& carryMaterial() const { return runtime_->carryMaterial; }

    // Carries the body out of the carrier and ends when the carry sequence has completed or was killed. A
    // second carry replaces the stored sequence without stopping the first. A null carrier raises an
    // argument-null error.
    platform::Coroutine Carry(platform::Ref<Respawner> carrier);
    // Starts the shrink and returns its sequence; killing a running carry on the way.
    platform::Sequence Shrink();

    // Parents the body to `parent` (when alive), keeping its world pose; the body becomes kinematic either way.
    void Attach(const platform::Ref<platform::Component>& parent);
    // Back under the previous parent, dynamic again, leaving with the carrier's body velocity (at rest without
    // a live carrier body).
    void Detach(const platform::Ref<Respawner>& carrier);
    // The body's position in its parent's space, or in world space without a live parent.
    platform::Vector3 GetLocalPosition() const;
    void SetLocalPosition(const platform::Vector3& position);
    // Centres the effect on `position` at full strength.
    void SetOrigin(const platform::Vector3& position);

    void Awake() override;
    // Completes a running sequence, so a carried body is never left a kinematic child of its carrier.
    void OnDestroy() override;

private:
    void SetCarrying(bool carrying);

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        bool isCarrying = false;
        platform::Ref<platform::Material> carryMaterial{};
        platform::Sequence carrySequence{};
        platform::Ref<platform::Transform> previousParent{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
