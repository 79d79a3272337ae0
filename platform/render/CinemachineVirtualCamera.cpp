/*
 * Finds the pipeline child by its name and creates it only through EnsurePipeline, so looking up a
 * component never changes the hierarchy, while adding the first one does.
 */
#include "platform/render/CinemachineVirtualCamera.h"

namespace corvane::platform {

Ref<GameObject> CinemachineVirtualCamera::Pipeline() const {
    auto child = transform()->Find(kPipelineName);
    return child ? child->gameObject() : Ref<GameObject>();
}

Ref<GameObject> CinemachineVirtualCamera::EnsurePipeline() {
    if (auto pipeline = Pipeline()) {
        return pipeline;
    }
    auto pipeline = GameObject::Create(kPipelineName);
    pipeline->transform()->SetParent(transform(), false);
    return pipeline;
}

}  // namespace corvane::platform
