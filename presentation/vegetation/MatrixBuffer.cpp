/*
 * Moves matrices between the stored vector and a native list made on demand. GetNative carries
 * them from the vector to the list, SyncFromNative carries edits back, and Dispose ends the native
 * allocation.
 */
#include "presentation/vegetation/MatrixBuffer.h"

#include <span>

#include "platform/jobs/Allocator.h"

namespace corvane {

using namespace corvane::platform;

MatrixBuffer& MatrixBuffer::operator=(const MatrixBuffer& other) {
    if (this != &other) {
        // Frees this buffer's own mirror, whose contents would no longer match the matrices copied
        // in.
        Dispose();
        Matrices = other.Matrices;
        NativeDirty = false;
        NativeMatrices = {};
    }
    return *this;
}

void MatrixBuffer::Clear() {
    // The mirror stays created at length 0, so the next GetNative finds equal lengths and returns
    // it without a new allocation.
    if (NativeMatrices.IsCreated()) {
        NativeMatrices.SetLength(0);
    }
    Matrices.clear();
}

void MatrixBuffer::SyncFromNative() {
    if (!NativeDirty || !NativeMatrices.IsCreated()) {
        return;
    }
    Matrices.clear();
    Matrices.insert(Matrices.end(), NativeMatrices.begin(), NativeMatrices.end());
    NativeDirty = false;
}

NativeList<Matrix4x4> MatrixBuffer::GetNative() {
    // With 3 matrices and a mirror of length 2, the mirror is freed and rebuilt with 3.
    if (NativeMatrices.IsCreated() && NativeMatrices.Length() == static_cast<int>(Matrices.size())) {
        return NativeMatrices;
    }
    Dispose();
    NativeMatrices = NativeList<Matrix4x4>(static_cast<int>(Matrices.size()), Allocator::Persistent);
    NativeMatrices.AddRange(std::span<const Matrix4x4>(Matrices));
    return NativeMatrices;
}

void MatrixBuffer::Dispose() {
    if (NativeMatrices.IsCreated()) {
        NativeMatrices.Dispose();
    }
}

}  // namespace corvane
