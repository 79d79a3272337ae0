#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace corvane {

// The main camera, for every component, through the scene's camera holder, and the overlay cameras drawn on
// top of it.
class MainCameraAccess {
public:
    // Both raise a null-reference error when there is no holder; Position also when its camera is unset.
    static platform::Ref<platform::Camera> Camera();
    static platform::Vector3 Position();

    // A live holder with a live camera.
    static bool IsAvailable();

    // The stack operations do nothing (RemoveFromStack answers false) while no main camera is available.
    // An empty overlay raises an argument-null error: the pipeline would draw nothing for it.
    static void AddToStack(const platform::Ref<platform::Camera>& overlay);
    // Removes the first occurrence only; false when the overlay was not stacked.
    static bool RemoveFromStack(const platform::Ref<platform::Camera>& overlay);
    static void ClearStack();
};

}  // namespace corvane
