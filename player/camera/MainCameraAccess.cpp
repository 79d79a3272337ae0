#include "player/camera/MainCameraAccess.h"

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "player/camera/MainCameraHolder.h"

namespace corvane {

using namespace corvane::platform;

Ref<Camera> MainCameraAccess::Camera() {
    const auto holder = MainCameraHolder::Instance();
    if (!holder) {
        throw NullReferenceError("There is no main camera holder");
    }
    return holder->camera;
}

Vector3 MainCameraAccess::Position() {
    return Camera()->transform()->position();
}

}  // namespace corvane
