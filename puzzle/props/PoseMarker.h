#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Transform.h"
#include "platform/render/AnimationEvent.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace corvane {

// Shows where an object will be placed, through its own copy of the marker material, and on Complete puts the
// pose target exactly at the marker's pose, reports it and removes itself.
class PoseMarker : public platform::Behaviour {
public:
    PoseMarker() = default;

    // Shader property ids and the animator trigger hash, computed once for the class.
    static const int DirectionPropertyId;
    static const int FlagPropertyId;
    static const int TriggerHash;

    // Raised once the pose target has been placed.
    platform::Event<> Completed;

    bool markerFlag = false;
    platform::Ref<platform::Material> sourceMaterial;
    std::vector<platform::Ref<platform::Renderer>> renderers;
    platform::Ref<platform::Transform> poseTarget;
    platform::Ref<platform::Animator> animator;

    void OnEnable() override { ApplyMaterial(); }
    void Update() override { UpdateMaterial(); }
    void OnDisable() override { RestoreMaterial(); }
    void OnDestroy() override { RestoreMaterial(); }

    // Gives every renderer a fresh copy of the source material; nothing without a live source material.
    void ApplyMaterial();
    // Destroys the copy and gives the renderers the source material back.
    void RestoreMaterial();
    // Writes the marker's world forward direction and its flag (1 or 0) to the copy.
    void UpdateMaterial();
    void PlayTrigger();
    // The event's values are not used; a missing pose target raises a null-reference error before anything moves.
    void Complete(const platform::AnimationEvent& event = {});

    platform::Ref<platform::Material> materialInstance() const { return runtime_->materialInstance; }

private:
    // Not copied: each marker makes its own.

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        platform::Ref<platform::Material> materialInstance{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
