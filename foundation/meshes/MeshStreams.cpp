/*
 * Lays out a writable mesh and takes typed views of its buffers. The buffer sizes have to be set
 * before the views are taken, because the views cover the memory sized there. SetVertex and
 * SetTriangle then write through them.
 */
#include "foundation/meshes/MeshStreams.h"

#include <cstdint>

#include "platform/jobs/Allocator.h"
#include "platform/render/MeshTypes.h"

namespace corvane {

using namespace corvane::platform;

void MeshStreams::Setup(MeshData meshData, const Bounds& bounds, int vertexCount, int indexCount) {
    NativeArray<VertexAttributeDescriptor> attributes(4, Allocator::Temp, NativeArrayOptions::UninitializedMemory);
    // The last two numbers are the component count and the stream: stream 0 holds three floats per
    // vertex, which the Vector3 view below relies on, so change both together.
    attributes[0] = {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0};
    attributes[1] = {VertexAttribute::Normal, VertexAttributeFormat::Float32, 3, 1};
    attributes[2] = {VertexAttribute::Tangent, VertexAttributeFormat::Float32, 4, 2};
    attributes[3] = {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 2, 3};
    meshData.SetVertexBufferParams(vertexCount, attributes);
    attributes.Dispose();

    meshData.SetIndexBufferParams(indexCount, IndexFormat::UInt32);
    meshData.SetSubMeshCount(1);
    SubMeshDescriptor subMesh(0, indexCount, MeshTopology::Triangles);
    subMesh.bounds = bounds;
    subMesh.vertexCount = vertexCount;
    meshData.SetSubMesh(0, subMesh, MeshUpdateFlags::DontValidateIndices | MeshUpdateFlags::DontRecalculateBounds);

    Positions = meshData.GetVertexData<Vector3>(0);
    Normals = meshData.GetVertexData<Vector3>(1);
    Tangents = meshData.GetVertexData<Vector4>(2);
    TexCoords0 = meshData.GetVertexData<Vector2>(3);
    // Rounds down: 7 indices give 2 triangles viewing the first 6, and 2 indices give none.
    const int triangleCount = indexCount / 3;
    // An empty buffer has no memory to view; no triangle can be written then, so an empty view serves.
    Triangles =
        triangleCount == 0
            ? NativeArray<MeshTriangle>()
            : meshData.GetIndexData<std::int32_t>().GetSubArray(0, triangleCount * 3).Reinterpret<MeshTriangle>();
}

}  // namespace corvane
