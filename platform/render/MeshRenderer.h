#pragma once

#include "platform/render/Renderer.h"

namespace corvane::platform {

// Draws the mesh of the MeshFilter on the same object; its local bounds are that mesh's.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

protected:
    Bounds LocalBounds() const override;
};

}  // namespace corvane::platform
