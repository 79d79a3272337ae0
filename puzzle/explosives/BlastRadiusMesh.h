#pragma once

#include "platform/core/Ref.h"
#include "puzzle/explosives/ExplosiveObject.h"
#include "puzzle/vision/RadialRaycastMesh.h"

namespace corvane {

// An explosive's reach as a level fan on the ground, lined up with the world whatever the explosive's own
// rotation.
class BlastRadiusMesh : public RadialRaycastMesh {
public:
    static constexpr float kCastRadius = 0.01f;

    platform::Ref<ExplosiveObject> Explosive;  // required

    float CastRadius() const override { return kCastRadius; }
    float CastDistance() const override { return Explosive->Radius; }

    void LateUpdate() override;
};

}  // namespace corvane
