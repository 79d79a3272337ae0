/*
 * Gathers the matrices of the listed sets into one array per prototype and passes each array to
 * the instancing kit. OnEnable finds the manager, groups the sets, then counts, fills and hands
 * over one group at a time. OnDisable releases through the manager kept from that enable.
 */
#include "presentation/vegetation/VegetationPainter.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

void VegetationPainter::OnEnable() {
    InstancerManager = Engine::Current().FindObjectOfType<GPUInstancerManager>(false);
    if (!PaintedSets) {
        throw ArgumentNullError("PaintedSets");
    }
    std::vector<std::pair<Ref<VegetationPrototype>, std::vector<Ref<PaintedInstanceSet>>>> groups;
    for (const Ref<PaintedInstanceSet>& set : *PaintedSets) {
        // A set without a prototype still joins a group and is refused only when that group's turn
        // comes.
        const Ref<VegetationPrototype> key = set->Prototype;
        auto group = groups.begin();
        // The linear search keeps groups in order of first appearance: prototypes A, B, A give A
        // with two sets, then B with one.
        while (group != groups.end() && group->first != key) {
            ++group;
        }
        if (group == groups.end()) {
            groups.push_back({key, {}});
            group = std::prev(groups.end());
        }
        group->second.push_back(set);
    }

    for (const auto& [prototype, sets] : groups) {
        // Sized once: a group grown set by set copied its matrices again at every growth.
        std::size_t count = 0;
        // A missing buffer is skipped while counting; the fill loop below raises the error for it.
        for (const Ref<PaintedInstanceSet>& set : sets) {
            if (set->Buffer) {
                count += set->Buffer->Matrices.size();
            }
        }
        std::vector<Matrix4x4> matrices;
        matrices.reserve(count);
        for (const Ref<PaintedInstanceSet>& set : sets) {
            if (!set->Buffer) {
                throw NullReferenceError("The painted set has no matrix buffer.");
            }
            const auto& painted = set->Buffer->Matrices;
            matrices.insert(matrices.end(), painted.begin(), painted.end());
        }
        // Checked after the group's buffers, so a missing buffer is reported before a missing
        // prototype.
        if (!prototype) {
            throw NullReferenceError("A painted set has no vegetation prototype.");
        }
        GPUInstancerAPI::InitializeWithMatrix4x4Array(InstancerManager, prototype->KitPrototype(), std::move(matrices));
    }
}

void VegetationPainter::OnDisable() {
    if (InstancerManager) {
        GPUInstancerAPI::ReleaseInstanceBuffers(InstancerManager);
    }
}

}  // namespace corvane
