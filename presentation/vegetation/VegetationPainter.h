#pragma once

#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/GPUInstancerManager.h"
#include "presentation/vegetation/PaintedInstanceSet.h"

namespace corvane {

// Hands the painted vegetation to the instancing kit: on enable, every prototype's matrices in one array (a
// full replacement per prototype); on disable, the kit releases its instance buffers.
class VegetationPainter : public platform::Behaviour {
public:
    // Filled in the scene; empty only when never authored.
    std::optional<std::vector<platform::Ref<PaintedInstanceSet>>> PaintedSets =
        std::vector<platform::Ref<PaintedInstanceSet>>();
    // The kit's manager, found at enable.
    platform::Ref<platform::GPUInstancerManager> InstancerManager;

    // Groups the sets by prototype (groups in order of first appearance, sets in list order) and gives each
    // group's matrices to the kit. A missing list is an argument-null error; a missing set, buffer, prefab or
    // kit prototype a null-reference error, after which the groups already handed over stay handed over.
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace corvane
