/*
 * Looks up the main camera through the MainCameraHolder singleton on each call and keeps no state
 * of its own. Camera and Position throw when the holder is gone, whereas the stack operations test
 * IsAvailable before they touch MainStack. That helper returns a reference to the camera's own
 * list, so edits made through it take effect there directly.
 */
#include "player/camera/MainCameraAccess.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "platform/render/UniversalAdditionalCameraData.h"
#include "player/camera/MainCameraHolder.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// The main camera's stack; only valid while IsAvailable.
std::vector<Ref<platform::Camera>>& MainStack() {
    return UniversalAdditionalCameraData::Of(MainCameraHolder::Instance()->camera)->cameraStack();
}

}  // namespace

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

bool MainCameraAccess::IsAvailable() {
    const auto holder = MainCameraHolder::Instance();
    // The holder is tested first, so its camera is not read through an empty reference.
    return holder && holder->camera;
}

void MainCameraAccess::AddToStack(const Ref<platform::Camera>& overlay) {
    if (!overlay) {
        throw ArgumentNullError("overlay");
    }
    if (IsAvailable()) {
        MainStack().push_back(overlay);
    }
}

bool MainCameraAccess::RemoveFromStack(const Ref<platform::Camera>& overlay) {
    if (!IsAvailable()) {
        return false;
    }
    auto& stack = MainStack();
    // By identity: every destroyed reference compares equal to an empty one.
    const auto found = std::find_if(stack.begin(), stack.end(), [&](const Ref<platform::Camera>& entry) {
        // An empty overlay matches nothing and leaves the stack as it is. With A, B, A stacked,
        // removing A leaves B, A.
        return !overlay.IsEmpty() && entry.Slot() == overlay.Slot();
    });
    if (found == stack.end()) {
        return false;
    }
    stack.erase(found);
    return true;
}

void MainCameraAccess::ClearStack() {
    if (IsAvailable()) {
        MainStack().clear();
    }
}

}  // namespace corvane
