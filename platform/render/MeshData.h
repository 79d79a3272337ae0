#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"
#include "platform/jobs/NativeArray.h"
#include "platform/render/MeshTypes.h"

namespace corvane::platform {

class Mesh;

namespace detail {
struct MeshDataState;
// The buffer of one vertex stream or of the indices, and its size in bytes.
std::shared_ptr<NativeBuffer> MeshDataBuffer(MeshDataState& state, int stream, std::size_t& bytes);
std::shared_ptr<NativeBuffer> MeshDataIndexBuffer(MeshDataState& state, std::size_t& bytes);
}  // namespace detail

// One writable mesh of a MeshDataArray: a vertex layout of up to four streams (attributes interleaved in
// declaration order within a stream), an index buffer and sub-mesh descriptors. Typed views of the buffers
// may be handed to jobs; they stop being valid when the layout changes or the array is disposed or applied.
class MeshData {
public:
    explicit MeshData(std::shared_ptr<detail::MeshDataState> state) : state_(std::move(state)) {}

    void SetVertexBufferParams(int vertexCount, std::span<const VertexAttributeDescriptor> attributes);
    void SetVertexBufferParams(int vertexCount, const NativeArray<VertexAttributeDescriptor>& attributes) {
        SetVertexBufferParams(vertexCount, std::span<const VertexAttributeDescriptor>(attributes.AsSpan()));
    }
    void SetIndexBufferParams(int indexCount, IndexFormat format);

    int vertexCount() const;
    int vertexBufferCount() const;
    int GetVertexBufferStride(int stream) const;
    bool HasVertexAttribute(VertexAttribute attribute) const;
    int GetVertexAttributeDimension(VertexAttribute attribute) const;
    int GetVertexAttributeStream(VertexAttribute attribute) const;
    IndexFormat indexFormat() const;

    int subMeshCount() const;
    void SetSubMeshCount(int count);
    SubMeshDescriptor GetSubMesh(int index) const;
    // Without DontRecalculateBounds the descriptor's bounds are computed from the positions written so far;
    // without DontValidateIndices its indices must address existing vertices.
    void SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags = MeshUpdateFlags::Default);

    // The whole stream (or index buffer) seen as elements of T; its byte size must divide by sizeof(T).
    template <class T>
    NativeArray<T> GetVertexData(int stream = 0) {
        std::size_t bytes = 0;
        auto buffer = detail::MeshDataBuffer(*state_, stream, bytes);
        return NativeArray<T>::Alias(std::move(buffer), Count<T>(bytes));
    }
    template <class T>
    NativeArray<T> GetIndexData() {
        std::size_t bytes = 0;
        auto buffer = detail::MeshDataIndexBuffer(*state_, bytes);
        return NativeArray<T>::Alias(std::move(buffer), Count<T>(bytes));
    }

    detail::MeshDataState& State() const { return *state_; }

private:
    template <class T>
    static int Count(std::size_t bytes) {
        static_assert(std::is_trivially_copyable_v<T>, "mesh data views hold plain data");
        if (bytes % sizeof(T) != 0) {
            throw InvalidOperationError("The buffer's size is not a multiple of the view's element size");
        }
        return static_cast<int>(bytes / sizeof(T));
    }

    std::shared_ptr<detail::MeshDataState> state_;
};

// Writable data for several meshes (Mesh::AllocateWritableMeshData). Apply it to meshes and dispose it with
// Mesh::ApplyAndDisposeWritableMeshData, or dispose it unused; either ends all views of its buffers.
class MeshDataArray {
public:
    MeshDataArray() = default;
    explicit MeshDataArray(int meshCount);

    int Length() const { return static_cast<int>(meshes_.size()); }
    bool IsCreated() const { return created_ && !*disposed_; }
    MeshData operator[](int index) const;
    void Dispose();

    // Fills `meshes` from the data (one each, in order) and disposes the data.
    void ApplyAndDispose(const std::vector<Ref<Mesh>>& meshes, MeshUpdateFlags flags);

private:
    void CheckLive() const;

    std::vector<MeshData> meshes_;
    std::shared_ptr<bool> disposed_ = std::make_shared<bool>(false);
    bool created_ = false;
};

}  // namespace corvane::platform
