#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/GPUInstancerPrototype.h"

namespace corvane::platform {

// The kit's manager: the prototypes it can draw and, per prototype, the instance matrices it was given. Only
// registered prototypes get run-time data; giving matrices for another logs an error and changes nothing.
class GPUInstancerManager : public Behaviour {
public:
    struct RuntimeData {
        Ref<GPUInstancerPrototype> prototype;
        std::vector<Matrix4x4> instances;
        bool buffersReleased = false;
    };

    GPUInstancerManager() = default;
    GPUInstancerManager(const GPUInstancerManager& other) : Behaviour(other), prototypeList_(other.prototypeList_) {}

    std::vector<Ref<GPUInstancerPrototype>>& prototypeList() { return prototypeList_; }
    const std::vector<RuntimeData>& runtimeData() const { return runtimeData_; }
    // The run-time data of a prototype, or nullptr.
    const RuntimeData* GetRuntimeData(const Ref<GPUInstancerPrototype>& prototype) const;
    int releaseCount() const { return releaseCount_; }

private:
    friend class GPUInstancerAPI;
    RuntimeData* FindOrCreate(const Ref<GPUInstancerPrototype>& prototype);

    std::vector<Ref<GPUInstancerPrototype>> prototypeList_;
    std::vector<RuntimeData> runtimeData_;
    int releaseCount_ = 0;
};

// The kit's entry points that the game uses.
class GPUInstancerAPI {
public:
    // Replaces the instances the manager draws for the prototype.
    static void InitializeWithMatrix4x4Array(const Ref<GPUInstancerManager>& manager,
                                             const Ref<GPUInstancerPrototype>& prototype,
                                             std::vector<Matrix4x4> matrices);
    // Frees the instance buffers of every prototype's run-time data.
    static void ReleaseInstanceBuffers(const Ref<GPUInstancerManager>& manager);
};

}  // namespace corvane::platform
