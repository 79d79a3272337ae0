/*
 * Keeps raw vertex and index bytes that callers fill through buffer views, then decodes them into
 * meshes. SetVertexBufferParams and SetIndexBufferParams fix the layout and allocate the memory,
 * and the bytes are written next. SetSubMesh comes after that, because by default it reads those
 * bytes to check indices and measure bounds. ApplyAndDispose pairs each data entry with the mesh
 * at the same position, copies everything over and disposes the array, which revokes the views.
 */
#include "platform/render/MeshData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/render/Mesh.h"

namespace corvane::platform {

namespace detail {

// Memory of one buffer; views alias it through `view`, which is revoked when the memory is replaced.
struct MeshDataBlock {
    // Null until the buffer is sized. A buffer sized to zero bytes is still non-null, and
    // MeshDataBuffer and MeshDataIndexBuffer rely on that difference.
    std::shared_ptr<std::vector<std::byte>> bytes;
    std::shared_ptr<NativeBuffer> view;

    void Allocate(std::size_t size) {
        // The old view goes first, as it points into memory this block is about to let go.
        Revoke();
        // The vector starts zero-filled, so bytes the caller never writes read as 0.
        bytes = std::make_shared<std::vector<std::byte>>(size);
        view = std::make_shared<NativeBuffer>();
        view->Attach(bytes->data());
        // The view takes a share in the vector, so its pointer does not depend on this block
        // keeping the same `bytes`.
        view->keepAlive = bytes;
    }
    void Revoke() {
        if (view) {
            view->Revoke();
        }
    }
};

// Everything behind one MeshData. The byte layout is not stored as such: it follows from the order
// of `attributes` together with `strides`, so those two must change together.
struct MeshDataState {
    static constexpr int kMaxStreams = 4;

    int vertexCount = 0;
    // Order matters: attributes in the same stream are packed in the order listed here.
    std::vector<VertexAttributeDescriptor> attributes;
    MeshDataBlock streams[kMaxStreams];
    // Bytes per vertex in each stream; 0 marks a stream no attribute uses.
    int strides[kMaxStreams] = {};
    IndexFormat indexFormat = IndexFormat::UInt16;
    int indexCount = 0;
    MeshDataBlock indices;
    std::vector<SubMeshDescriptor> subMeshes;
    bool disposed = false;

    const VertexAttributeDescriptor* Find(VertexAttribute attribute) const {
        for (const auto& descriptor : attributes) {
            if (descriptor.attribute == attribute) {
                // Points into `attributes`, so it is valid only until the next
                // SetVertexBufferParams call.
                return &descriptor;
            }
        }
        return nullptr;
    }

    // Byte offset of `attribute` within a vertex of its stream.
    int OffsetOf(const VertexAttributeDescriptor& target) const {
        // Adds up the attributes listed before the target in the same stream. With a Float32
        // position of 3, normal of 3 and texture coordinate of 2 in stream 0, the offsets are 0,
        // 12 and 24 and the stride is 32.
        int offset = 0;
        for (const auto& descriptor : attributes) {
            // Matched by address, so `target` must be an element of `attributes`, as Find returns.
            // A copy would match nothing and yield the stream's full stride.
            if (&descriptor == &target) {
                return offset;
            }
            if (descriptor.stream == target.stream) {
                offset += VertexAttributeFormatSize(descriptor.format) * descriptor.dimension;
            }
        }
        return offset;
    }

    // Reads one component as a float, without range checks: callers keep `vertex` below the vertex
    // count and `component` below the attribute's dimension.
    float Read(const VertexAttributeDescriptor& descriptor, int vertex, int component) const {
        const std::byte* base =
            streams[descriptor.stream].bytes->data() +
            static_cast<std::size_t>(vertex) * static_cast<std::size_t>(strides[descriptor.stream]) +
            static_cast<std::size_t>(OffsetOf(descriptor));
        switch (descriptor.format) {
            case VertexAttributeFormat::Float32: {
                float value = 0.0f;
                // Copied byte by byte because attribute offsets and strides need not suit the
                // alignment of a float.
                std::memcpy(&value, base + static_cast<std::ptrdiff_t>(component) * 4, sizeof(value));
                return value;
            }
            case VertexAttributeFormat::UNorm8:
                // Maps 0 to 255 onto 0 to 1, so 51 reads as 0.2. The step through unsigned char
                // keeps values above 127 from turning negative.
                return static_cast<float>(static_cast<unsigned char>(base[component])) / 255.0f;
            default:
                // Other formats can be declared and written; the error comes only when a value is
                // read.
                throw NotSupportedError("Only float32 and unorm8 vertex attributes can be applied to a mesh");
        }
    }

    int Index(int i) const {
        const std::byte* base = indices.bytes->data();
        if (indexFormat == IndexFormat::UInt16) {
            std::uint16_t value = 0;
            std::memcpy(&value, base + static_cast<std::size_t>(i) * 2, sizeof(value));
            // Widened without a sign, so 0xFFFF reads as 65535 and not -1.
            return value;
        }
        std::uint32_t value = 0;
        std::memcpy(&value, base + static_cast<std::size_t>(i) * 4, sizeof(value));
        // Values above the int range become negative, so 0xFFFFFFFF reads as -1, which the vertex
        // range test refuses unless a positive base vertex brings it back into range.
        return static_cast<int>(value);
    }

    void CheckLive() const {
        if (disposed) {
            throw InvalidOperationError("The mesh data has been disposed");
        }
    }

    // Only the views are revoked and the flag set; the bytes and layout numbers remain until the
    // state itself is destroyed.
    void Dispose() {
        disposed = true;
        for (auto& stream : streams) {
            stream.Revoke();
        }
        indices.Revoke();
    }
};

std::shared_ptr<NativeBuffer> MeshDataBuffer(MeshDataState& state, int stream, std::size_t& bytes) {
    state.CheckLive();
    // A stream without attributes is refused like a number out of range. A stream laid out for
    // zero vertices passes and reports zero bytes.
    if (stream < 0 || stream >= MeshDataState::kMaxStreams || !state.streams[stream].bytes) {
        throw ArgumentOutOfRangeError("stream", "The mesh data has no vertex stream " + std::to_string(stream));
    }
    bytes = state.streams[stream].bytes->size();
    return state.streams[stream].view;
}

std::shared_ptr<NativeBuffer> MeshDataIndexBuffer(MeshDataState& state, std::size_t& bytes) {
    state.CheckLive();
    if (!state.indices.bytes) {
        throw InvalidOperationError("The mesh data's index buffer parameters have not been set");
    }
    bytes = state.indices.bytes->size();
    return state.indices.view;
}

}  // namespace detail

void MeshData::SetVertexBufferParams(int vertexCount, std::span<const VertexAttributeDescriptor> attributes) {
    auto& state = *state_;
    state.CheckLive();
    if (vertexCount < 0) {
        throw ArgumentOutOfRangeError("vertexCount", "The vertex count must be >= 0");
    }
    // Strides are summed in a local array, so a descriptor refused halfway through leaves the
    // previous layout intact.
    int strides[detail::MeshDataState::kMaxStreams] = {};
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const auto& descriptor = attributes[i];
        if (descriptor.stream < 0 || descriptor.stream >= detail::MeshDataState::kMaxStreams) {
            throw ArgumentError("Vertex attribute streams run from 0 to 3", "attributes");
        }
        if (descriptor.dimension < 1 || descriptor.dimension > 4) {
            throw ArgumentError("Vertex attribute dimensions run from 1 to 4", "attributes");
        }
        // Duplicates are refused because Find returns the first match and would never reach a
        // second one.
        for (std::size_t j = 0; j < i; ++j) {
            if (attributes[j].attribute == descriptor.attribute) {
                throw ArgumentError("A vertex attribute is listed twice", "attributes");
            }
        }
        strides[descriptor.stream] += VertexAttributeFormatSize(descriptor.format) * descriptor.dimension;
    }
    state.vertexCount = vertexCount;
    state.attributes.assign(attributes.begin(), attributes.end());
    for (int stream = 0; stream < detail::MeshDataState::kMaxStreams; ++stream) {
        state.strides[stream] = strides[stream];
        if (strides[stream] > 0) {
            // Fresh memory is allocated even if the size is the same, so whatever was written
            // before is lost and earlier views are revoked.
            state.streams[stream].Allocate(static_cast<std::size_t>(strides[stream]) *
                                           static_cast<std::size_t>(vertexCount));
        } else {
            state.streams[stream].Revoke();
            // Dropping the block makes MeshDataBuffer refuse a stream that the new layout no
            // longer has.
            state.streams[stream] = {};
        }
    }
}

void MeshData::SetIndexBufferParams(int indexCount, IndexFormat format) {
    auto& state = *state_;
    state.CheckLive();
    if (indexCount < 0) {
        throw ArgumentOutOfRangeError("indexCount", "The index count must be >= 0");
    }
    state.indexCount = indexCount;
    state.indexFormat = format;
    // Six indices take 12 bytes as 16-bit and 24 as 32-bit. Changing only the format also discards
    // the old contents.
    state.indices.Allocate(static_cast<std::size_t>(indexCount) * (format == IndexFormat::UInt16 ? 2u : 4u));
}

int MeshData::vertexCount() const {
    return state_->vertexCount;
}

int MeshData::vertexBufferCount() const {
    int count = 0;
    // Counts the streams in use, which is not the highest stream number plus one: attributes in
    // streams 0 and 2 give 2.
    for (int stride : state_->strides) {
        count += stride > 0 ? 1 : 0;
    }
    return count;
}

int MeshData::GetVertexBufferStride(int stream) const {
    return stream >= 0 && stream < detail::MeshDataState::kMaxStreams ? state_->strides[stream] : 0;
}

bool MeshData::HasVertexAttribute(VertexAttribute attribute) const {
    return state_->Find(attribute) != nullptr;
}

int MeshData::GetVertexAttributeDimension(VertexAttribute attribute) const {
    const auto* descriptor = state_->Find(attribute);
    return descriptor != nullptr ? descriptor->dimension : 0;
}

int MeshData::GetVertexAttributeStream(VertexAttribute attribute) const {
    const auto* descriptor = state_->Find(attribute);
    // Absence is -1 here because 0 is a valid stream, while the dimension query can use 0.
    return descriptor != nullptr ? descriptor->stream : -1;
}

IndexFormat MeshData::indexFormat() const {
    return state_->indexFormat;
}

int MeshData::subMeshCount() const {
    return static_cast<int>(state_->subMeshes.size());
}

void MeshData::SetSubMeshCount(int count) {
    state_->CheckLive();
    if (count < 0) {
        throw ArgumentOutOfRangeError("subMeshCount", "The sub-mesh count must be >= 0");
    }
    state_->subMeshes.resize(static_cast<std::size_t>(count));
}

SubMeshDescriptor MeshData::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) {
        throw IndexOutOfRangeError("Specified sub mesh is out of range.");
    }
    return state_->subMeshes[static_cast<std::size_t>(index)];
}

void MeshData::SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags) {
    auto& state = *state_;
    state.CheckLive();
    if (index < 0 || index >= subMeshCount()) {
        throw IndexOutOfRangeError("Specified sub mesh is out of range.");
    }
    // The index count is 0 until SetIndexBufferParams is called, so any non-empty range is refused
    // before that.
    if (descriptor.indexStart < 0 || descriptor.indexCount < 0 ||
        descriptor.indexStart + descriptor.indexCount > state.indexCount) {
        throw ArgumentOutOfRangeError("desc", "The sub-mesh's index range lies outside the index buffer");
    }
    SubMeshDescriptor stored = descriptor;
    const bool validate = !HasFlag(flags, MeshUpdateFlags::DontValidateIndices);
    const bool measure = !HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds);
    const auto* position = state.Find(VertexAttribute::Position);
    bool first = true;
    // With both flags set the loop does not run, so no vertex or index bytes are needed yet and
    // the caller's bounds are stored untouched.
    for (int i = descriptor.indexStart; (validate || measure) && i < descriptor.indexStart + descriptor.indexCount;
         ++i) {
        const long long vertex = static_cast<long long>(state.Index(i)) + descriptor.baseVertex;
        if (vertex < 0 || vertex >= state.vertexCount) {
            if (validate) {
                throw ArgumentError("Sub-mesh indices reference out of bounds vertices");
            }
            // Reached only with validation off. Skipping keeps Read inside the stream while the
            // bounds are still measured from the valid vertices.
            continue;
        }
        // Without a position attribute, or with no valid vertex, the bounds from the caller's
        // descriptor are kept.
        if (measure && position != nullptr) {
            Vector3 point;
            // A position of two components leaves z at its default, and a fourth component is
            // ignored.
            for (int c = 0; c < std::min(3, position->dimension); ++c) {
                point[static_cast<std::size_t>(c)] = state.Read(*position, static_cast<int>(vertex), c);
            }
            if (first) {
                stored.bounds = Bounds(point, Vector3::zero());
                first = false;
            } else {
                stored.bounds.Encapsulate(point);
            }
        }
    }
    // Stored last, so an index that fails validation leaves the previous descriptor in place.
    state.subMeshes[static_cast<std::size_t>(index)] = stored;
}

MeshDataArray::MeshDataArray(int meshCount) : created_(true) {
    if (meshCount < 1) {
        throw ArgumentOutOfRangeError("meshCount", "Mesh count must be at least 1");
    }
    for (int i = 0; i < meshCount; ++i) {
        meshes_.emplace_back(std::make_shared<detail::MeshDataState>());
    }
}

void MeshDataArray::CheckLive() const {
    if (!IsCreated()) {
        throw InvalidOperationError("The MeshDataArray has been disposed or was never allocated");
    }
}

MeshData MeshDataArray::operator[](int index) const {
    CheckLive();
    if (index < 0 || index >= Length()) {
        throw IndexOutOfRangeError("Index " + std::to_string(index) + " is out of range of '" +
                                   std::to_string(Length()) + "' Length.");
    }
    return meshes_[static_cast<std::size_t>(index)];
}

void MeshDataArray::Dispose() {
    CheckLive();
    *disposed_ = true;
    // Each state is disposed as well, because MeshData methods test their own state and not the
    // array.
    for (auto& mesh : meshes_) {
        mesh.State().Dispose();
    }
}

void MeshDataArray::ApplyAndDispose(const std::vector<Ref<Mesh>>& meshes, MeshUpdateFlags flags) {
    CheckLive();
    if (meshes.size() != meshes_.size()) {
        throw ArgumentError("The mesh count differs from the mesh data count", "meshes");
    }
    // All references are tested before the first mesh is touched, so a null in the middle cannot
    // leave the earlier ones already overwritten.
    for (const auto& mesh : meshes) {
        if (!mesh) {
            throw ArgumentNullError("mesh");
        }
    }
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const auto& state = meshes_[m].State();
        Mesh& mesh = *meshes[m];
        const auto count = static_cast<std::size_t>(state.vertexCount);
        // Fills one mesh array from one attribute. The array is cleared first, so an attribute
        // missing from the data also vanishes from the mesh. `make` turns four floats into the
        // element type.
        const auto read = [&state, count](VertexAttribute attribute, int components, auto& out, auto make) {
            out.clear();
            const auto* descriptor = state.Find(attribute);
            if (descriptor == nullptr) {
                return;
            }
            out.reserve(count);
            // Extra components are ignored and missing ones stay 0, so a colour of three
            // components gets an alpha of 0.
            const int read = std::min(components, descriptor->dimension);
            if (descriptor->format == VertexAttributeFormat::Float32) {
                // Floats are copied as they lie: the layout is looked up once, not per component.
                const std::byte* at = state.streams[descriptor->stream].bytes->data() + state.OffsetOf(*descriptor);
                const auto stride = static_cast<std::size_t>(state.strides[descriptor->stream]);
                for (std::size_t v = 0; v < count; ++v, at += stride) {
                    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                    for (int c = 0; c < read; ++c) {
                        std::memcpy(&values[c], at + static_cast<std::ptrdiff_t>(c) * 4, sizeof(float));
                    }
                    out.push_back(make(values));
                }
                return;
            }
            // Other formats go through Read, which converts UNorm8 and throws for the rest.
            for (std::size_t v = 0; v < count; ++v) {
                float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
                for (int c = 0; c < read; ++c) {
                    values[c] = state.Read(*descriptor, static_cast<int>(v), c);
                }
                out.push_back(make(values));
            }
        };
        read(VertexAttribute::Position, 3, mesh.vertices_, [](const float* f) { return Vector3(f[0], f[1], f[2]); });
        read(VertexAttribute::Normal, 3, mesh.normals_, [](const float* f) { return Vector3(f[0], f[1], f[2]); });
        read(VertexAttribute::Tangent, 4, mesh.tangents_,
             [](const float* f) { return Vector4(f[0], f[1], f[2], f[3]); });
        read(VertexAttribute::TexCoord0, 2, mesh.uv_, [](const float* f) { return Vector2(f[0], f[1]); });
        read(VertexAttribute::Color, 4, mesh.colors_, [](const float* f) { return Color(f[0], f[1], f[2], f[3]); });
        // Without a position attribute the array is empty; zero vectors restore the count that the
        // other attributes and the index check below depend on.
        if (mesh.vertices_.size() != count) {
            mesh.vertices_.assign(count, Vector3::zero());
        }

        std::vector<int> indices(static_cast<std::size_t>(state.indexCount));
        // An empty index list skips the copy because the block may never have been allocated. The
        // loop in the other branch then runs zero times and does not touch it either.
        if (state.indexFormat == IndexFormat::UInt32 && !indices.empty()) {
            std::memcpy(indices.data(), state.indices.bytes->data(), indices.size() * sizeof(std::int32_t));
        } else {
            for (int i = 0; i < state.indexCount; ++i) {
                indices[static_cast<std::size_t>(i)] = state.Index(i);
            }
        }
        mesh.indexFormat_ = state.indexFormat;
        // Must follow the vertex arrays, since the indices are checked against the mesh's new
        // vertex count.
        mesh.SetIndexBufferData(std::move(indices), flags);
        // Copied as they are, with ranges and bounds that SetSubMesh handled on the data.
        mesh.subMeshes_ = state.subMeshes;
        // The mesh covers its sub-meshes' bounds, as they were set on the data.
        bool first = true;
        for (const auto& subMesh : mesh.subMeshes_) {
            if (first) {
                mesh.bounds_ = subMesh.bounds;
                first = false;
            } else {
                mesh.bounds_.Encapsulate(subMesh.bounds);
            }
        }
        // No sub-meshes at all: default bounds replace whatever the mesh had before.
        if (first) {
            mesh.bounds_ = Bounds();
        }
    }
    // Comes after the last mesh, as the bytes are read up to that point.
    Dispose();
}

}  // namespace corvane::platform
