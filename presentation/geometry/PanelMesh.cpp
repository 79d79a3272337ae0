#include "presentation/geometry/PanelMesh.h"

#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/physics/BoxCollider.h"

namespace corvane {

using platform::Vector2;
using platform::Vector3;

Vector3 PanelMesh::Center() const {
    return {(Extents.PositiveX - Extents.NegativeX) * 0.5f, (Extents.PositiveY - Extents.NegativeY) * 0.5f, 0.0f};
}

Vector3 PanelMesh::Size() const {
    return {Extents.NegativeX + Extents.PositiveX, Extents.NegativeY + Extents.PositiveY, Thickness};
}

void PanelMesh::EnsureFilter() {
    if (!Filter) {
        Filter = GetComponent<platform::MeshFilter>();
    }
}

void PanelMesh::Validate() {
    Extents.Clamp();
}

void PanelMesh::Clear() {
    Filter->SetMesh(nullptr);
    if (GeneratedMesh) {
        platform::DestroyImmediate(GeneratedMesh);
    }
}

void PanelMesh::Build() {
    const float px = Extents.PositiveX;
    const float nx = Extents.NegativeX;
    const float py = Extents.PositiveY;
    const float ny = Extents.NegativeY;
    Vertices = {{-nx, -ny, 0}, {-nx, py, 0}, {px, py, 0}, {px, -ny, 0}};
    // The stored panels carry +z normals, though the triangles below wind towards -z: the lists are content
    // saved with the scenes and nothing here renders them, so they keep the values the panels were authored with.
    Normals = std::vector<Vector3>(4, Vector3(0, 0, 1));
    BuildUvs();
    Indices = {0, 1, 2, 0, 2, 3};
}

void PanelMesh::BuildUvs() {
    if (StretchUv) {
        const Vector2 o = UvOffset;
        const Vector2 s = UvScale;
        Uvs = {{o.x, o.y}, {o.x, o.y + s.y}, {o.x + s.x, o.y + s.y}, {o.x + s.x, o.y}};
    } else {
        const float width = Extents.NegativeX + Extents.PositiveX;
        const float height = Extents.NegativeY + Extents.PositiveY;
        Uvs = {{0, 0}, {0, height}, {width, height}, {width, 0}};
    }
}

void PanelMesh::FitCollider() {
    auto collider = Filter->gameObject()->GetComponent<platform::BoxCollider>();
    if (!collider) {
        return;
    }
    collider->SetCenter(Center());
    collider->SetSize(Size());
}

}  // namespace corvane
