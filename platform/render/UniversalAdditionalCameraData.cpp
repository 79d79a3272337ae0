/*
 * Finds the pipeline data on a camera's object or adds it there, so a lookup can change the
 * object; `camera` is used without a check.
 */
#include "platform/render/UniversalAdditionalCameraData.h"

#include "platform/core/GameObject.h"

namespace corvane::platform {

Ref<UniversalAdditionalCameraData> UniversalAdditionalCameraData::Of(const Ref<Camera>& camera) {
    auto data = camera->GetComponent<UniversalAdditionalCameraData>();
    return data ? data : camera->gameObject()->AddComponent<UniversalAdditionalCameraData>();
}

}  // namespace corvane::platform
