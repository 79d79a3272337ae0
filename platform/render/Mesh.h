#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/MeshData.h"
#include "platform/render/MeshTypes.h"

namespace corvane::platform {

// A mesh asset: vertex attributes, an index buffer split into sub-meshes, and bounds. Attribute arrays are
// either empty or one entry per vertex; changing the vertex count resizes the other attributes. Reading or
// recalculating a mesh that was made unreadable logs an error and gives nothing, as in the engine.
class Mesh : public Object {
public:
    explicit Mesh(std::string name = "");
    Mesh(const Mesh& other) = default;

    // `new Mesh()` and an instantiated copy; the engine owns the result until it is destroyed.
    static Ref<Mesh> Create(std::string name = "");
    static Ref<Mesh> Create(const Ref<Mesh>& source);

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    std::vector<Vector3> vertices() const;
    void SetVertices(std::vector<Vector3> vertices);
    std::vector<Vector3> normals() const;
    void SetNormals(std::vector<Vector3> normals);
    std::vector<Vector4> tangents() const;
    void SetTangents(std::vector<Vector4> tangents);
    std::vector<Vector2> uv() const;
    void SetUV(std::vector<Vector2> uv);
    std::vector<Color> colors() const;
    void SetColors(std::vector<Color> colors);

    // Indices of every triangle sub-mesh, in sub-mesh order. Setting them makes a single sub-mesh and
    // recalculates the bounds.
    std::vector<int> triangles() const;
    void SetTriangles(const std::vector<int>& triangles);
    std::vector<int> GetTriangles(int subMesh) const;
    void SetTriangles(const std::vector<int>& triangles, int subMesh, bool calculateBounds = true);
    std::vector<int> GetIndices(int subMesh) const;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count);
    SubMeshDescriptor GetSubMesh(int index) const;
    // Points a sub-mesh at a range of the index buffer (which SetIndexBufferData fills).
    void SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags = MeshUpdateFlags::Default);
    void SetIndexBufferData(std::vector<int> indices, MeshUpdateFlags flags = MeshUpdateFlags::Default);

    IndexFormat indexFormat() const { return indexFormat_; }
    void SetIndexFormat(IndexFormat format);

    Bounds bounds() const { return bounds_; }
    void SetBounds(const Bounds& bounds) { bounds_ = bounds; }
    void RecalculateBounds();
    // Each vertex gets the normalised sum of the (area-weighted) normals of the triangles that use it;
    // vertices are not welded by position.
    void RecalculateNormals();

    // Removes vertices and indices, leaving one empty sub-mesh.
    void Clear(bool keepVertexLayout = true);

    // Writable mesh data for jobs; apply it to meshes (which also disposes it) once the jobs have completed.
    static MeshDataArray AllocateWritableMeshData(int meshCount) { return MeshDataArray(meshCount); }
    static void ApplyAndDisposeWritableMeshData(MeshDataArray& data, const Ref<Mesh>& mesh,
                                                MeshUpdateFlags flags = MeshUpdateFlags::Default) {
        data.ApplyAndDispose({mesh}, flags);
    }
    static void ApplyAndDisposeWritableMeshData(MeshDataArray& data, const std::vector<Ref<Mesh>>& meshes,
                                                MeshUpdateFlags flags = MeshUpdateFlags::Default) {
        data.ApplyAndDispose(meshes, flags);
    }

    bool isReadable() const { return readable_; }
    void UploadMeshData(bool markNoLongerReadable);

private:
    friend class MeshDataArray;
    bool CheckReadable(const char* what) const;
    void CheckAttributeCount(std::size_t count, const char* what) const;
    void CheckIndices(const std::vector<int>& indices, int baseVertex) const;
    Bounds BoundsOf(const SubMeshDescriptor& descriptor) const;

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<int> indices_;
    std::vector<SubMeshDescriptor> subMeshes_;
    IndexFormat indexFormat_ = IndexFormat::UInt16;
    Bounds bounds_;
    bool readable_ = true;
};

}  // namespace corvane::platform
