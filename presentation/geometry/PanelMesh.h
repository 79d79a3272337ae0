#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "presentation/geometry/PanelExtents.h"

namespace corvane {

// Authoring component for one flat rectangular panel in the object's local x/y plane, with a BoxCollider of a
// set thickness fitted to it. Build computes the quad as plain lists; the host calls the operations, and the
// mesh they lead to and the fitted collider are stored with the scene.
class PanelMesh : public platform::Behaviour {
public:
    platform::Ref<platform::MeshFilter> Filter;
    PanelExtents Extents{1.0f, 1.0f, 1.0f, 1.0f};
    // Set: texture coordinates span the unit square, scaled then offset. Clear: one texture unit per metre.
    bool StretchUv = false;
    platform::Vector2 UvOffset{0.0f, 0.0f};
    platform::Vector2 UvScale{1.0f, 1.0f};
    float Thickness = 0.1f;

    platform::Ref<platform::Mesh> GeneratedMesh;
    std::vector<platform::Vector3> Vertices;
    std::vector<platform::Vector3> Normals;
    std::vector<platform::Vector2> Uvs;
    std::vector<int> Indices;

    platform::Vector3 Center() const;
    platform::Vector3 Size() const;

    // Takes the MeshFilter of this object when Filter is empty or destroyed (it may stay empty).
    void EnsureFilter();
    void Validate();
    // Detaches the filter's mesh and destroys the generated one. Throws when Filter is empty.
    void Clear();
    void Build();
    void BuildUvs();
    // Fits the BoxCollider of the filter's object to the panel. Throws when Filter is empty; an object without
    // a BoxCollider is left alone.
    void FitCollider();
};

}  // namespace corvane
