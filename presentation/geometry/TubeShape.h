#pragma once

#include <vector>

#include "foundation/meshes/MeshVertex.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "presentation/geometry/TubeRing.h"

namespace corvane {

// Shape generator of a tube through stored rings, one job index per ring. A ring writes its points twice (copy
// 0 at 2S × r + j, copy 1 at 2S × r + S + j), its vertices of the seam line at the end of the vertex list, and,
// unless it is the last, the 2S triangles joining it to the next ring. Quad j of a pair uses copy (j mod 2) of
// both rings, and the closing quad uses the two rings' seam vertices, so every quad has a vertex pair of its
// own for the normals to be averaged over afterwards. The texture coordinates run u from 1 at point 0 down to
// 1/S, and v along the distance travelled by the ring centres. Normals and tangents are left zero.
struct TubeShape {
    // Ring-major: ring r's point j at r × Sides + j.
    platform::NativeArray<platform::Vector3> Points;
    // Per ring, the distance along the centres from the first ring.
    platform::NativeArray<float> Distances;
    int Sides = 0;
    int Rings = 0;

    // Copies the stored rings into native arrays (persistent); Dispose frees them. Needs at least two rings and
    // Sides points in each.
    static TubeShape FromRings(const std::vector<TubeRing>& rings, int sides);
    void Dispose();

    int JobLength() const { return Rings; }
    int VertexCount() const { return 2 * Sides * Rings + 2 * (Rings - 1); }
    int IndexCount() const { return 6 * Sides * (Rings - 1); }
    platform::Bounds Bounds() const;

    template <class S>
    void Execute(int ring, const S& streams) const {
        const int vertexCount = VertexCount();
        const int copyStart = 2 * Sides * ring;
        const float v = Distances[ring];
        const float step = 1.0f / static_cast<float>(Sides);
        for (int j = 0; j < Sides; ++j) {
            const platform::Vector3 point = Points[ring * Sides + j];
            const MeshVertex vertex{point, {}, {}, {1.0f - static_cast<float>(j) * step, v}};
            streams.SetVertex(copyStart + j, vertex);
            streams.SetVertex(copyStart + Sides + j, vertex);
        }
        // The seam line runs from the last ring back to ring 0, each ring between them twice.
        const MeshVertex seam{Points[ring * Sides], {}, {}, {0.0f, v}};
        if (ring > 0) {
            streams.SetVertex(vertexCount - 2 * ring, seam);
        }
        if (ring < Rings - 1) {
            streams.SetVertex(vertexCount - 2 * ring - 1, seam);
        }
        if (ring == Rings - 1) {
            return;
        }
        for (int j = 0; j < Sides; ++j) {
            const int a = copyStart + (j % 2) * Sides + j;
            const int b = a + 2 * Sides;
            const bool closing = j == Sides - 1;
            const int aNext = closing ? vertexCount - 2 * ring - 1 : a + 1;
            const int bNext = closing ? vertexCount - 2 * ring - 2 : b + 1;
            streams.SetTriangle(copyStart + 2 * j, {a, aNext, b});
            streams.SetTriangle(copyStart + 2 * j + 1, {aNext, bNext, b});
        }
    }
};

}  // namespace corvane
