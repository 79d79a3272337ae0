/*
 * Keeps instance matrices per prototype and lets GPUInstancerAPI fill and release them through its
 * friend access. An entry appears when a listed prototype first receives matrices, and releasing
 * empties the entry without removing it.
 */
#include "platform/render/GPUInstancerManager.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

const GPUInstancerManager::RuntimeData* GPUInstancerManager::GetRuntimeData(
    const Ref<GPUInstancerPrototype>& prototype) const {
    for (const auto& data : runtimeData_) {
        if (data.prototype == prototype) {
            return &data;
        }
    }
    return nullptr;
}

// Existing entries are searched first, so a prototype later taken off prototypeList_ can still be
// refilled. The returned pointer holds only until the next push_back, which may move the entries.
GPUInstancerManager::RuntimeData* GPUInstancerManager::FindOrCreate(const Ref<GPUInstancerPrototype>& prototype) {
    for (auto& data : runtimeData_) {
        if (data.prototype == prototype) {
            return &data;
        }
    }
    // A null prototype is refused even if the list contains an empty reference.
    if (!prototype || std::find(prototypeList_.begin(), prototypeList_.end(), prototype) == prototypeList_.end()) {
        return nullptr;
    }
    runtimeData_.push_back({prototype, {}, false});
    return &runtimeData_.back();
}

void GPUInstancerAPI::InitializeWithMatrix4x4Array(const Ref<GPUInstancerManager>& manager,
                                                   const Ref<GPUInstancerPrototype>& prototype,
                                                   std::vector<Matrix4x4> matrices) {
    if (!manager) {
        throw NullReferenceError("The instancer manager is missing.");
    }
    auto* data = manager->FindOrCreate(prototype);
    if (data == nullptr) {
        Debug::LogError(
            "Can not find runtime data for prototype: " + (prototype ? prototype->name() : std::string("null")) +
                ". Please check if the prototype was added to the Manager and the initialize method was "
                "called before this step.",
            manager.Get());
        return;
    }
    // The old matrices are replaced, not appended to, and the flag is cleared because a release
    // may have set it earlier.
    data->instances = std::move(matrices);
    data->buffersReleased = false;
}

void GPUInstancerAPI::ReleaseInstanceBuffers(const Ref<GPUInstancerManager>& manager) {
    if (!manager) {
        throw NullReferenceError("The instancer manager is missing.");
    }
    // Counts calls, including those that find no run-time data to empty.
    ++manager->releaseCount_;
    for (auto& data : manager->runtimeData_) {
        data.instances.clear();
        data.buffersReleased = true;
    }
}

}  // namespace corvane::platform
