#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a UI tree. Nothing is drawn; updates forced by the game are counted for the host and tests.
class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    Ref<Camera> worldCamera() const { return worldCamera_; }
    void SetWorldCamera(const Ref<Camera>& camera) { worldCamera_ = camera; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float factor) { scaleFactor_ = factor; }

    // True when no canvas sits above this one.
    bool isRootCanvas() const;
    Ref<Canvas> rootCanvas() const;

    // Brings every canvas's layout up to date; here it only counts the requests.
    static void ForceUpdateCanvases();
    static int ForcedUpdateCount();

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
};

}  // namespace corvane::platform
