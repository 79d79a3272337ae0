#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "presentation/vegetation/MatrixBuffer.h"
#include "presentation/vegetation/VegetationPrototype.h"

namespace corvane {

// One set of painted instances of one prototype. The matrices are authored by the painting tools and stored
// with the scene; the native mirror is freed whenever the set is disabled or destroyed.
class PaintedInstanceSet : public platform::Behaviour {
public:
    // The grouping key of the painter.
    platform::Ref<VegetationPrototype> Prototype;
    // The object the instances were painted onto, kept for the painting tools.
    platform::Ref<platform::Object> PaintedSurface;
    // Empty only when never authored; the painter refuses that.
    std::optional<MatrixBuffer> Buffer = MatrixBuffer();

    void OnDisable() override { ReleaseNative(); }
    void OnDestroy() override { ReleaseNative(); }

    void ReleaseNative();
    // A fresh empty buffer with its (empty) mirror.
    void ResetBuffer();
    void ClearInstances();
    // Takes the mirror's changes into the stored list (before the set is stored).
    void SyncMatrices();
};

}  // namespace corvane
