#pragma once

#include <concepts>

#include "foundation/meshes/MeshVertex.h"

namespace corvane {

// What a shape generator writes through. Writes go through views of memory owned elsewhere, so the writers
// are const and a copy of the streams writes the same mesh.
template <class S>
concept IMeshStreams = std::copyable<S> &&
    requires(const S& streams, int index, const MeshVertex& vertex, const MeshTriangle& triangle) {
    streams.SetVertex(index, vertex);
    streams.SetTriangle(index, triangle);
};

}  // namespace corvane
