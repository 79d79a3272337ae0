/*
 * Stores a mesh's vertex attributes, index buffer, sub-mesh ranges and bounds, and checks what is
 * written to them. Vertices come first: the other attributes and validated indices are checked
 * against the current vertex count. Sub-meshes are ranges of one shared index buffer, which
 * SetTriangles rebuilds whole, while SetIndexBufferData and SetSubMesh set the buffer and its
 * ranges separately. Bounds and normals are worked out by walking those ranges.
 */
#include "platform/render/Mesh.h"

#include <limits>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {
constexpr int kMaxUInt16Vertices = 65535;

template <class T>
void ResizeIfSet(std::vector<T>& attribute, std::size_t count) {
    // Resizing an absent attribute would make it look present, filled with default entries.
    if (!attribute.empty()) {
        attribute.resize(count);
    }
}
}  // namespace

// Starting with one empty sub-mesh lets SetTriangles address sub-mesh 0 without a call to
// SetSubMeshCount first.
Mesh::Mesh(std::string name) : Object(std::move(name)), subMeshes_(1) {}

Ref<Mesh> Mesh::Create(std::string name) {
    return Engine::Current().AdoptAsset(std::make_unique<Mesh>(std::move(name)));
}

Ref<Mesh> Mesh::Create(const Ref<Mesh>& source) {
    if (!source) {
        throw ArgumentNullError("source");
    }
    // The copy takes the readable flag too, so a copy of an unreadable mesh is unreadable as well.
    return Engine::Current().AdoptAsset(std::make_unique<Mesh>(*source));
}

bool Mesh::CheckReadable(const char* what) const {
    if (readable_) {
        return true;
    }
    Debug::LogError(std::string("Not allowed to access ") + what + " on mesh '" + name() +
                        "' (isReadable is false; Read/Write must be enabled in import settings)",
                    this);
    return false;
}

void Mesh::CheckAttributeCount(std::size_t count, const char* what) const {
    // A count of zero passes for any mesh, which is how a caller removes an attribute.
    if (count != 0 && count != vertices_.size()) {
        throw ArgumentError(std::string("Mesh.") + what +
                            " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices "
                            "array.");
    }
}

void Mesh::CheckIndices(const std::vector<int>& indices, int baseVertex) const {
    for (int index : indices) {
        // Added in 64 bits so that a large index plus a large base cannot overflow. Index 2 with
        // base vertex 10 means vertex 12, which needs at least 13 vertices.
        const long long vertex = static_cast<long long>(index) + baseVertex;
        if (vertex < 0 || vertex >= static_cast<long long>(vertices_.size())) {
            throw ArgumentError(
                "Failed setting triangles. Some indices are referencing out of bounds vertices. IndexCount: " +
                std::to_string(indices.size()) + ", VertexCount: " + std::to_string(vertices_.size()));
        }
    }
}

std::vector<Vector3> Mesh::vertices() const {
    return CheckReadable("vertices") ? vertices_ : std::vector<Vector3>();
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
    // With 16-bit indices 65535 vertices pass and 65536 throw. The test runs before the
    // assignment, so a refused array leaves the mesh unchanged.
    if (indexFormat_ == IndexFormat::UInt16 && vertices.size() > static_cast<std::size_t>(kMaxUInt16Vertices)) {
        throw ArgumentError(
            "Mesh.vertices is too large. A mesh may not have more than 65535 vertices with 16-bit "
            "indices; set the index format to 32 bits first.");
    }
    vertices_ = std::move(vertices);
    ResizeIfSet(normals_, vertices_.size());
    ResizeIfSet(tangents_, vertices_.size());
    ResizeIfSet(uv_, vertices_.size());
    ResizeIfSet(colors_, vertices_.size());
}

std::vector<Vector3> Mesh::normals() const {
    return CheckReadable("normals") ? normals_ : std::vector<Vector3>();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    CheckAttributeCount(normals.size(), "normals");
    normals_ = std::move(normals);
}

std::vector<Vector4> Mesh::tangents() const {
    return CheckReadable("tangents") ? tangents_ : std::vector<Vector4>();
}

void Mesh::SetTangents(std::vector<Vector4> tangents) {
    CheckAttributeCount(tangents.size(), "tangents");
    tangents_ = std::move(tangents);
}

std::vector<Vector2> Mesh::uv() const {
    return CheckReadable("uv") ? uv_ : std::vector<Vector2>();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
    CheckAttributeCount(uv.size(), "uv");
    uv_ = std::move(uv);
}

std::vector<Color> Mesh::colors() const {
    return CheckReadable("colors") ? colors_ : std::vector<Color>();
}

void Mesh::SetColors(std::vector<Color> colors) {
    CheckAttributeCount(colors.size(), "colors");
    colors_ = std::move(colors);
}

std::vector<int> Mesh::GetIndices(int subMesh) const {
    // Fetched before the readability test, so a bad sub-mesh number throws even on an unreadable
    // mesh.
    const SubMeshDescriptor descriptor = GetSubMesh(subMesh);
    if (!CheckReadable("indices")) {
        return {};
    }
    std::vector<int> result;
    result.reserve(static_cast<std::size_t>(descriptor.indexCount));
    for (int i = 0; i < descriptor.indexCount; ++i) {
        // The base vertex is folded in, so callers get absolute vertex numbers: stored 0, 1, 2
        // with base vertex 4 come back as 4, 5, 6.
        result.push_back(indices_[static_cast<std::size_t>(descriptor.indexStart) + static_cast<std::size_t>(i)] +
                         descriptor.baseVertex);
    }
    return result;
}

std::vector<int> Mesh::GetTriangles(int subMesh) const {
    // A sub-mesh of another topology gives an empty list instead of an error, which lets
    // triangles() walk mixed meshes.
    return GetSubMesh(subMesh).topology == MeshTopology::Triangles ? GetIndices(subMesh) : std::vector<int>();
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> result;
    for (int i = 0; i < subMeshCount(); ++i) {
        const auto part = GetTriangles(i);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

void Mesh::SetTriangles(const std::vector<int>& triangles) {
    // Back to a single empty sub-mesh, so the overload called below finds a valid sub-mesh 0 and
    // has no old ranges to carry over.
    subMeshes_.assign(1, SubMeshDescriptor());
    indices_.clear();
    SetTriangles(triangles, 0, true);
}

void Mesh::SetTriangles(const std::vector<int>& triangles, int subMesh, bool calculateBounds) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        throw ArgumentOutOfRangeError("submesh", "Failed setting triangles. Submesh index is out of bounds.");
    }
    if (triangles.size() % 3 != 0) {
        throw ArgumentError(
            "Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.");
    }
    CheckIndices(triangles, 0);
    // Re-lay the index buffer with every sub-mesh contiguous, in sub-mesh order.
    std::vector<int> buffer;
    // The new layout is built in copies because GetIndices still reads indices_ and subMeshes_
    // during the loop; changing either in place would shift the ranges not yet copied. If
    // sub-meshes of 6 and 3 indices have the first replaced by 3 indices, they start at 0 and 3
    // afterwards.
    std::vector<SubMeshDescriptor> descriptors = subMeshes_;
    for (int i = 0; i < subMeshCount(); ++i) {
        const std::vector<int> part = i == subMesh ? triangles : GetIndices(i);
        SubMeshDescriptor& descriptor = descriptors[static_cast<std::size_t>(i)];
        if (i == subMesh) {
            descriptor.topology = MeshTopology::Triangles;
        }
        descriptor.indexStart = static_cast<int>(buffer.size());
        descriptor.indexCount = static_cast<int>(part.size());
        // GetIndices has already added the base vertex and the new triangles were checked against
        // base 0, so keeping the old base would apply it twice.
        descriptor.baseVertex = 0;
        buffer.insert(buffer.end(), part.begin(), part.end());
    }
    indices_ = std::move(buffer);
    subMeshes_ = std::move(descriptors);
    if (calculateBounds) {
        RecalculateBounds();
    }
}

void Mesh::SetSubMeshCount(int count) {
    if (count < 0) {
        throw ArgumentOutOfRangeError("subMeshCount", "The sub-mesh count must be >= 0");
    }
    // Added sub-meshes are empty ranges at the end of the buffer. Shrinking drops descriptors only
    // and leaves the indices in place.
    subMeshes_.resize(static_cast<std::size_t>(count), SubMeshDescriptor(static_cast<int>(indices_.size()), 0));
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const {
    if (index < 0 || index >= subMeshCount()) {
        throw IndexOutOfRangeError(
            "Specified sub mesh is out of range. Must be greater or equal to 0 and less than "
            "subMeshCount.");
    }
    return subMeshes_[static_cast<std::size_t>(index)];
}

void Mesh::SetIndexBufferData(std::vector<int> indices, MeshUpdateFlags flags) {
    // No sub-mesh base is applied here, so the raw values themselves must be valid vertex numbers
    // unless the flag is given. SetSubMesh checks its own range again with its base vertex.
    if (!HasFlag(flags, MeshUpdateFlags::DontValidateIndices)) {
        CheckIndices(indices, 0);
    }
    indices_ = std::move(indices);
}

void Mesh::SetSubMesh(int index, const SubMeshDescriptor& descriptor, MeshUpdateFlags flags) {
    if (index < 0 || index >= subMeshCount()) {
        throw IndexOutOfRangeError("Specified sub mesh is out of range.");
    }
    // Both fields are known to be non-negative before the casts. An empty range at the very end is
    // accepted, such as start 6 and count 0 in a buffer of 6.
    if (descriptor.indexStart < 0 || descriptor.indexCount < 0 ||
        static_cast<std::size_t>(descriptor.indexStart) + static_cast<std::size_t>(descriptor.indexCount) >
            indices_.size()) {
        throw ArgumentOutOfRangeError("desc", "The sub-mesh's index range lies outside the index buffer");
    }
    SubMeshDescriptor stored = descriptor;
    if (!HasFlag(flags, MeshUpdateFlags::DontValidateIndices)) {
        const std::vector<int> range(indices_.begin() + descriptor.indexStart,
                                     indices_.begin() + descriptor.indexStart + descriptor.indexCount);
        CheckIndices(range, descriptor.baseVertex);
    }
    if (!HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds)) {
        // BoundsOf overwrites the bounds the caller put in the descriptor; with
        // DontRecalculateBounds they are stored as given.
        stored.bounds = BoundsOf(stored);
    }
    subMeshes_[static_cast<std::size_t>(index)] = stored;
    if (!HasFlag(flags, MeshUpdateFlags::DontRecalculateBounds)) {
        // This measures every sub-mesh again, not just this one, so bounds supplied earlier for
        // the others are replaced.
        RecalculateBounds();
    }
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && vertices_.size() > static_cast<std::size_t>(kMaxUInt16Vertices)) {
        throw ArgumentError("A mesh with more than 65535 vertices needs 32-bit indices");
    }
    indexFormat_ = format;
}

// Gives default bounds when the range is empty or none of its indices is valid. The range itself
// must lie inside the index buffer, as it is not checked here.
Bounds Mesh::BoundsOf(const SubMeshDescriptor& descriptor) const {
    Bounds bounds;
    bool first = true;
    for (int i = 0; i < descriptor.indexCount; ++i) {
        const long long vertex =
            static_cast<long long>(
                indices_[static_cast<std::size_t>(descriptor.indexStart) + static_cast<std::size_t>(i)]) +
            descriptor.baseVertex;
        // Indices can point past the vertices when validation was turned off or the vertex array
        // has shrunk since; they are left out of the box.
        if (vertex < 0 || vertex >= static_cast<long long>(vertices_.size())) {
            continue;
        }
        const Vector3& point = vertices_[static_cast<std::size_t>(vertex)];
        if (first) {
            // The box starts as a point at the first valid vertex, since growing it from the
            // default bounds would mix those into the result.
            bounds = Bounds(point, Vector3::zero());
            first = false;
        } else {
            bounds.Encapsulate(point);
        }
    }
    return bounds;
}

void Mesh::RecalculateBounds() {
    // On an unreadable mesh the existing bounds stay as they are.
    if (!CheckReadable("vertices")) {
        return;
    }
    for (auto& descriptor : subMeshes_) {
        descriptor.bounds = BoundsOf(descriptor);
    }
    // The mesh's bounds cover every vertex, used by a sub-mesh or not.
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    bounds_ = Bounds(vertices_.front(), Vector3::zero());
    for (const Vector3& point : vertices_) {
        bounds_.Encapsulate(point);
    }
}

void Mesh::RecalculateNormals() {
    if (!CheckReadable("normals")) {
        return;
    }
    std::vector<Vector3> sums(vertices_.size(), Vector3::zero());
    for (int s = 0; s < subMeshCount(); ++s) {
        const SubMeshDescriptor& descriptor = subMeshes_[static_cast<std::size_t>(s)];
        if (descriptor.topology != MeshTopology::Triangles) {
            continue;
        }
        // Indices left over after the last full triple are ignored: with 7 indices, triangles
        // start at 0 and 3.
        for (int i = 0; i + 2 < descriptor.indexCount; i += 3) {
            std::size_t corner[3];
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                const long long vertex =
                    static_cast<long long>(
                        indices_[static_cast<std::size_t>(descriptor.indexStart) + static_cast<std::size_t>(i + k)]) +
                    descriptor.baseVertex;
                valid = valid && vertex >= 0 && vertex < static_cast<long long>(vertices_.size());
                corner[k] = static_cast<std::size_t>(vertex);
            }
            // One bad corner drops the whole triangle. The cast above may have wrapped a negative
            // vertex to a huge value, so `corner` must not be used before this test.
            if (!valid) {
                continue;
            }
            // Not normalised here, because the length of the cross product is twice the triangle's
            // area and provides the weighting. Corners (0,0,0), (2,0,0) and (0,2,0) give (0,0,4)
            // for an area of 2.
            const Vector3 normal = Vector3::Cross(vertices_[corner[1]] - vertices_[corner[0]],
                                                  vertices_[corner[2]] - vertices_[corner[0]]);
            for (std::size_t k : corner) {
                sums[k] += normal;
            }
        }
    }
    for (auto& normal : sums) {
        normal = normal.normalized();
    }
    normals_ = std::move(sums);
}

void Mesh::Clear(bool keepVertexLayout) {
    vertices_.clear();
    normals_.clear();
    tangents_.clear();
    uv_.clear();
    colors_.clear();
    indices_.clear();
    // One sub-mesh remains, as after construction. The readable flag is not reset.
    subMeshes_.assign(1, SubMeshDescriptor());
    bounds_ = Bounds();
    if (!keepVertexLayout) {
        indexFormat_ = IndexFormat::UInt16;
    }
}

void Mesh::UploadMeshData(bool markNoLongerReadable) {
    // The flag goes one way: passing false does not make the mesh readable again. The arrays stay
    // in memory, and the setters keep working because they do not test it.
    if (markNoLongerReadable) {
        readable_ = false;
    }
}

}  // namespace corvane::platform
