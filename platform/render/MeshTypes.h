#pragma once

#include "platform/math/Bounds.h"

namespace corvane::platform {

// Vertex and index layout types of meshes and writable mesh data, with the engine's values.

enum class VertexAttribute {
    Position = 0,
    Normal = 1,
    Tangent = 2,
    Color = 3,
    TexCoord0 = 4,
    TexCoord1 = 5,
    TexCoord2 = 6,
    TexCoord3 = 7,
};

enum class VertexAttributeFormat { Float32 = 0, Float16 = 1, UNorm8 = 2, SNorm8 = 3, UNorm16 = 4, SNorm16 = 5 };

// Size in bytes of one component of `format`.
constexpr int VertexAttributeFormatSize(VertexAttributeFormat format) {
    switch (format) {
        case VertexAttributeFormat::Float32:
            return 4;
        case VertexAttributeFormat::Float16:
        case VertexAttributeFormat::UNorm16:
        case VertexAttributeFormat::SNorm16:
            return 2;
        case VertexAttributeFormat::UNorm8:
        case VertexAttributeFormat::SNorm8:
            return 1;
    }
    return 0;
}

struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;
    int stream = 0;
};

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

enum class MeshTopology { Triangles = 0, Quads = 2, Lines = 3, LineStrip = 4, Points = 5 };

// A range of a mesh's index buffer drawn with one material.
struct SubMeshDescriptor {
    SubMeshDescriptor() = default;
    SubMeshDescriptor(int start, int count, MeshTopology meshTopology = MeshTopology::Triangles)
        : topology(meshTopology), indexStart(start), indexCount(count) {}

    Bounds bounds;
    MeshTopology topology = MeshTopology::Triangles;
    int indexStart = 0;
    int indexCount = 0;
    int baseVertex = 0;
    int firstVertex = 0;
    int vertexCount = 0;
};

// Flags that skip work when mesh data is set (combinable).
enum class MeshUpdateFlags : int {
    Default = 0,
    DontValidateIndices = 1,
    DontResetBoneBounds = 2,
    DontNotifyMeshUsers = 4,
    DontRecalculateBounds = 8,
};
constexpr MeshUpdateFlags operator|(MeshUpdateFlags a, MeshUpdateFlags b) {
    return static_cast<MeshUpdateFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(MeshUpdateFlags flags, MeshUpdateFlags flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

}  // namespace corvane::platform
