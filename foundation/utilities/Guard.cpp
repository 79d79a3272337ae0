/*
 * Raises the argument errors behind Guard's checks; the missing-object throw sits outside the
 * NotNull template, which only tests and calls it.
 */
#include "foundation/utilities/Guard.h"

#include "platform/core/Errors.h"

namespace corvane {

void Guard::ValidScene(const platform::Scene& scene) {
    if (!scene.IsValid()) {
        throw platform::ArgumentError(kInvalidSceneMessage, kSceneParameter);
    }
}

void Guard::ThrowMissingObject() {
    throw platform::ArgumentNullError(kObjectParameter, kMissingObjectMessage);
}

}  // namespace corvane
