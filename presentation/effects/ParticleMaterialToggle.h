#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/core/Subscription.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sound/SoundEvent.h"
#include "platform/tween/Tween.h"
#include "presentation/geometry/BeveledBoxMesh.h"

namespace corvane {

// A shell around a generated box: it draws a copy of its parent's mesh (copied again whenever the box above it
// changes, while enabled), and on command fades a material float in or out, starts or stops its particles and
// posts an on or off sound. Disabling completes the running fade and turns it off.
class ParticleMaterialToggle : public platform::Behaviour {
public:
    static constexpr const char* kToggleProperty = "_Toggle";

    static int TogglePropertyId();

    // Found on awake: the filter and renderer on this object, the first particle system here or below.
    platform::Ref<platform::MeshFilter> ShellFilter;
    platform::Ref<platform::Renderer> ShellRenderer;
    float ToggleDuration = 0.25f;
    platform::Ref<platform::ParticleSystem> Particles;
    platform::SoundEvent OnSound;
    // Also posted on disable.
    platform::SoundEvent OffSound;

    const platform::Tween& ToggleTween() const { return runtime_->toggleTween; }
    const platform::Ref<BeveledBoxMesh>& ParentBox() const { return runtime_->parentBox; }

    void TurnOn();
    void TurnOff();
    // A new mesh with the parent mesh's positions, triangles, normals, tangents, bounds and first texture
    // coordinates. Each call makes a new mesh and leaves the previous one alive. Nothing happens without a
    // parent, a live mesh filter there or a mesh in it.
    void CopyParentMesh();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Runtime {
        platform::Tween toggleTween;
        platform::Ref<BeveledBoxMesh> parentBox;
    };
    platform::Subscription boxChanged_;
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
