#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "presentation/geometry/BoxExtents.h"

namespace corvane {

// Authoring component for a box that need not be centred on its object, optionally with its edges and
// corners cut by a flat chamfer. Build computes the geometry as plain lists: one block of 24 face corners
// (four per face, faces +X, +Z, -X, -Z, +Y, -Y) repeated five times, the copies differing only in their texture
// coordinates: copy 0 for the faces, 1 to 3 for the chamfer strips, 4 for the chamfer corners. The host calls
// the operations; the mesh they lead to and the fitted collider are stored with the scene.
class BeveledBoxMesh : public platform::Behaviour {
public:
    static constexpr int kBlockSize = 24;
    static constexpr int kCopies = 5;

    platform::Ref<platform::MeshFilter> Filter;
    BoxExtents Extents{1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    float Bevel = 0.0f;
    float ColliderExtraHeight = 0.0f;
    platform::Vector2 UvOffset{0.0f, 0.0f};
    platform::Vector2 UvScale{1.0f, 1.0f};
    float BevelUvScale = 1.0f;
    // For listeners that follow the generated mesh; raised by whatever hands a new mesh to Filter.
    platform::Event<> Changed;

    platform::Ref<platform::Mesh> GeneratedMesh;
    std::vector<platform::Vector3> Vertices;
    std::vector<platform::Vector3> Normals;
    std::vector<platform::Vector2> Uvs;
    std::vector<int> FaceIndices;
    // Empty unless the last build had a bevel.
    std::vector<int> BevelIndices;

    platform::Vector3 Center() const;
    platform::Vector3 Size() const;

    // Takes the MeshFilter of this object when Filter is empty or destroyed (it may stay empty).
    void EnsureFilter();
    // Clamps negative extents to 0; the bevel and the texture settings stay as they are.
    void Validate();
    // Detaches the filter's mesh and destroys the generated one. Throws when Filter is empty.
    void Clear();
    void Build();
    // Fits the BoxCollider of the filter's object to the box, reaching ColliderExtraHeight higher. Throws
    // when Filter is empty; an object without a BoxCollider is left alone.
    void FitCollider();

    // The remainder of a / b made non-negative for a positive b; used to wrap the chamfer's index rings.
    static int Mod(int a, int b);

private:
    std::vector<platform::Vector3> BlockVertices() const;
    void BuildVertices();
    void BuildNormals();
    void BuildUvs();
    void BuildIndices();
    void BuildBeveledIndices();
    void AddFaceIndices();
    void AddBevelStripIndices();
    void AddBevelCornerIndices();
};

}  // namespace corvane
