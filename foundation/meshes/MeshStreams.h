#pragma once

#include "foundation/meshes/MeshVertex.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/MeshData.h"

namespace corvane {

// Typed views of one writable mesh laid out as four vertex streams (position, normal, tangent, first texture
// coordinate) and a 32-bit index buffer with one sub-mesh. The views own nothing: the mesh-data array does,
// and applying or disposing it ends them. Copies write the same memory, so a copy may go into a job.
struct MeshStreams {
    platform::NativeArray<platform::Vector3> Positions;
    platform::NativeArray<platform::Vector3> Normals;
    platform::NativeArray<platform::Vector4> Tangents;
    platform::NativeArray<platform::Vector2> TexCoords0;
    // One element per whole triangle: index count / 3, rounded down; leftover indices have no element.
    platform::NativeArray<MeshTriangle> Triangles;

    // Lays out `meshData` and takes the views. The given bounds are used as they are and the indices are not
    // validated, since the jobs write them later.
    void Setup(platform::MeshData meshData, const platform::Bounds& bounds, int vertexCount, int indexCount);

    void SetVertex(int index, const MeshVertex& vertex) const {
        Positions[index] = vertex.Position;
        Normals[index] = vertex.Normal;
        Tangents[index] = vertex.Tangent;
        TexCoords0[index] = vertex.TexCoord0;
    }
    void SetTriangle(int index, const MeshTriangle& triangle) const { Triangles[index] = triangle; }
};

}  // namespace corvane
