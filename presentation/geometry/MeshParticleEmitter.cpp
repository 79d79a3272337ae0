/*
 * Makes the object's particle system emit from the mesh renderer that the parent lookup finds.
 */
#include "presentation/geometry/MeshParticleEmitter.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace corvane {

using namespace corvane::platform;

void MeshParticleEmitter::SetupShape() {
    const Ref<ParticleSystem> particles = GetComponent<ParticleSystem>();
    const Ref<MeshRenderer> renderer = GetComponentInParent<MeshRenderer>();
    ParticleSystem::ShapeModule& shape = particles->shape();
    shape.meshRenderer = renderer;
    shape.shapeType = ParticleSystemShapeType::MeshRenderer;
    shape.enabled = true;
    // Playback starts after the shape is set, so the first particles already come from the mesh.
    if (PlayOnStart) {
        particles->Play(true);
    }
}

}  // namespace corvane
