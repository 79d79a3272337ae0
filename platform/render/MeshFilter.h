#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace corvane::platform {

// Holds the mesh its object's renderer draws. Reading `mesh()` gives this filter its own copy of the shared
// mesh the first time (or a new empty mesh when there is none), as the engine does; `SetMesh` and
// `SetSharedMesh` assign without copying.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copied filter shares the mesh but does not own it.
    MeshFilter(const MeshFilter& other) : Component(other), sharedMesh_(other.sharedMesh_) {}

    Ref<Mesh> sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(const Ref<Mesh>& mesh);
    Ref<Mesh> mesh();
    void SetMesh(const Ref<Mesh>& mesh);

private:
    Ref<Mesh> sharedMesh_;
    bool owned_ = false;
};

}  // namespace corvane::platform
