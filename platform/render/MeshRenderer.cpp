/*
 * Fetches the sibling filter's mesh on every call, yielding default bounds when either filter or
 * mesh is absent.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace corvane::platform {

Bounds MeshRenderer::LocalBounds() const {
    const auto filter = GetComponent<MeshFilter>();
    const auto mesh = filter ? filter->sharedMesh() : Ref<Mesh>();
    return mesh ? mesh->bounds() : Bounds();
}

}  // namespace corvane::platform
