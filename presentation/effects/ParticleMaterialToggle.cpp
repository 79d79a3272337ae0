/*
 * Switches a shell's material float, particles and sound together, and keeps the shell's mesh a
 * copy of its parent's. Awake finds the components the other methods use and makes the first copy;
 * while enabled, the box's change event calls CopyParentMesh again. One stored tween serves both
 * directions, so turning on or off first kills the fade before it.
 */
#include "presentation/effects/ParticleMaterialToggle.h"

#include "foundation/materials/ShaderPropertyId.h"

#include <vector>

#include "foundation/core/KillTweenIfActive.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/tween/MaterialTweens.h"

namespace corvane {

using namespace corvane::platform;

int ParticleMaterialToggle::TogglePropertyId() {
    return ShaderPropertyId<kToggleProperty>();
}

void ParticleMaterialToggle::TurnOn() {
    // Killed without completing, so the new fade starts from the float's present value instead of
    // jumping to an end.
    KillTweenIfActive(runtime_->toggleTween, false);
    runtime_->toggleTween = TweenFloat(ShellRenderer->material(), 1.0f, TogglePropertyId(), ToggleDuration);
    Particles->Play(true);
    OnSound.Post(gameObject());
}

void ParticleMaterialToggle::TurnOff() {
    KillTweenIfActive(runtime_->toggleTween, false);
    runtime_->toggleTween = TweenFloat(ShellRenderer->material(), 0.0f, TogglePropertyId(), ToggleDuration);
    // Only emission stops; particles already in the air live out their time.
    Particles->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    OffSound.Post(gameObject());
}

void ParticleMaterialToggle::CopyParentMesh() {
    const Ref<Transform> parent = transform()->parent();
    if (!parent) {
        return;
    }
    const Ref<MeshFilter> parentFilter = parent->GetComponent<MeshFilter>();
    if (!parentFilter || !parentFilter->sharedMesh()) {
        return;
    }
    const Ref<Mesh> source = parentFilter->sharedMesh();
    const Ref<Mesh> copy = Mesh::Create();
    // Vertices go in before the triangles, which index into them.
    copy->SetVertices(source->vertices());
    const std::vector<int> triangles = source->triangles();
    copy->SetTriangles(triangles);
    copy->SetNormals(source->normals());
    copy->SetTangents(source->tangents());
    copy->SetBounds(source->bounds());
    copy->SetUV(source->uv());
    copy->SetSubMeshCount(1);
    // The one sub-mesh spans the whole index list: 12 triangles give a range that starts at 0 and
    // holds 36 indices.
    copy->SetSubMesh(0, SubMeshDescriptor(0, static_cast<int>(triangles.size())));
    ShellFilter->SetSharedMesh(copy);
}

void ParticleMaterialToggle::Awake() {
    ShellFilter = GetComponent<MeshFilter>();
    ShellRenderer = GetComponent<Renderer>();
    Particles = GetComponentInChildren<ParticleSystem>(false);
    CopyParentMesh();
}

void ParticleMaterialToggle::OnEnable() {
    runtime_->parentBox = GetComponentInParent<BeveledBoxMesh>(false);
    if (runtime_->parentBox) {
        boxChanged_ = runtime_->parentBox->Changed.Subscribe(this, &ParticleMaterialToggle::CopyParentMesh);
    }
}

void ParticleMaterialToggle::OnDisable() {
    // Completed here, unlike in TurnOn and TurnOff, so the float does not stay at a value halfway
    // through the fade.
    KillTweenIfActive(runtime_->toggleTween, true);
    Particles->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    OffSound.Post(gameObject());
    boxChanged_.Reset();
}

}  // namespace corvane
