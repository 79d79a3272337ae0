#pragma once

#include <concepts>

#include "foundation/meshes/IMeshStreams.h"

namespace corvane {

// A shape generator that MeshJob runs: JobLength indices, each of which writes only the vertices and
// triangles it owns, so indices may run in parallel and in any order. A generator is a plain value that
// carries all its inputs; it reads them only.
template <class G, class S>
concept IMeshGenerator = IMeshStreams<S> && std::copyable<G> &&
    requires(const G& generator, int index, const S& streams) {
    { generator.JobLength() } -> std::convertible_to<int>;
    generator.Execute(index, streams);
};

}  // namespace corvane
