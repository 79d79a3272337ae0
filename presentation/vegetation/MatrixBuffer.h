#pragma once

#include <vector>

#include "platform/jobs/NativeList.h"
#include "platform/math/Matrix4x4.h"

namespace corvane {

// The painted instances of one set as a list of matrices, with a native mirror for jobs that exists only
// between GetNative and Dispose. A copy takes the matrices, not the mirror.
class MatrixBuffer {
public:
    std::vector<platform::Matrix4x4> Matrices;
    // Set by the painting tools when the mirror holds changes the list lacks.
    bool NativeDirty = false;
    platform::NativeList<platform::Matrix4x4> NativeMatrices;

    MatrixBuffer() = default;
    MatrixBuffer(const MatrixBuffer& other) : Matrices(other.Matrices) {}
    MatrixBuffer& operator=(const MatrixBuffer& other);
    MatrixBuffer(MatrixBuffer&&) = default;
    MatrixBuffer& operator=(MatrixBuffer&&) = default;
    ~MatrixBuffer() = default;

    // Empties the list and, when it exists, the mirror.
    void Clear();
    // Only with a dirty mirror: the list becomes the mirror's contents.
    void SyncFromNative();
    // The mirror, rebuilt from the list unless one of the same length exists already; contents are not
    // compared, so a mirror of the same count is returned as it is.
    platform::NativeList<platform::Matrix4x4> GetNative();
    // Frees the mirror when it exists.
    void Dispose();
};

}  // namespace corvane
