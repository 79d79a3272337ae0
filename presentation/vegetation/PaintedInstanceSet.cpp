/*
 * Forwards each operation to the set's matrix buffer. An absent buffer raises a null-reference
 * error, except in ResetBuffer, which creates a new one.
 */
#include "presentation/vegetation/PaintedInstanceSet.h"

#include "platform/core/Errors.h"

namespace corvane {

namespace {

MatrixBuffer& Require(std::optional<MatrixBuffer>& buffer) {
    if (!buffer) {
        throw platform::NullReferenceError("The painted set has no matrix buffer.");
    }
    return *buffer;
}

}  // namespace

void PaintedInstanceSet::ReleaseNative() {
    Require(Buffer).Dispose();
}

void PaintedInstanceSet::ResetBuffer() {
    if (Buffer) {
        // Freed first, because emplace replaces the buffer that holds the mirror's handle.
        Buffer->Dispose();
    }
    Buffer.emplace();
    Buffer->GetNative();
}

void PaintedInstanceSet::ClearInstances() {
    Require(Buffer).Clear();
}

void PaintedInstanceSet::SyncMatrices() {
    Require(Buffer).SyncFromNative();
}

}  // namespace corvane
