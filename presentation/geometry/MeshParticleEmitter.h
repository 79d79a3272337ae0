#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Makes the particle system on its object emit from the surface of the mesh renderer on its object or a
// parent, once, when the component starts; then optionally plays it.
class MeshParticleEmitter : public platform::Behaviour {
public:
    // Plays the particle system (children included) once the shape is set.
    bool PlayOnStart = true;

    void Start() override { SetupShape(); }

    // Without a particle system on the object, a null-reference error. Without a mesh renderer the shape is
    // still set to the mesh-renderer type, with no renderer.
    void SetupShape();
};

}  // namespace corvane
