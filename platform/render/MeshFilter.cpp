/*
 * Keeps one mesh reference together with a flag telling whether that mesh is this filter's own;
 * both setters write the pair together, and mesh() copies only while the flag is false.
 */
#include "platform/render/MeshFilter.h"

namespace corvane::platform {

void MeshFilter::SetSharedMesh(const Ref<Mesh>& mesh) {
    sharedMesh_ = mesh;
    owned_ = false;
}

void MeshFilter::SetMesh(const Ref<Mesh>& mesh) {
    sharedMesh_ = mesh;
    owned_ = true;
}

Ref<Mesh> MeshFilter::mesh() {
    if (!sharedMesh_) {
        sharedMesh_ = Mesh::Create();
        owned_ = true;
    } else if (!owned_) {
        auto copy = Mesh::Create(sharedMesh_);
        copy->SetName(sharedMesh_->name() + " Instance");
        sharedMesh_ = copy;
        owned_ = true;
    }
    return sharedMesh_;
}

}  // namespace corvane::platform
