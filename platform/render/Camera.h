#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

// A view into the world. Nothing is rendered; the camera projects points as the engine does (perspective,
// or orthographic when set) onto the whole screen (Screen::width x Screen::height pixels).
class Camera : public Behaviour {
public:
    enum class MonoOrStereoscopicEye { Left, Right, Mono };

    Camera() = default;
    Camera(const Camera& other) = default;

    // The first enabled camera tagged "MainCamera" on an active object of the loaded scenes.
    static Ref<Camera> main();

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

    // Screen points are in pixels from the bottom-left; z is the distance in front of the camera along its
    // forward axis (negative behind it). Viewport points run from 0 to 1 across the screen.
    Vector3 WorldToScreenPoint(const Vector3& position, MonoOrStereoscopicEye eye = MonoOrStereoscopicEye::Mono) const;
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vector3& position) const;
    Ray ViewportPointToRay(const Vector3& position) const;

private:
    // Half the view's extent at distance 1 (perspective) or in world units (orthographic).
    float HalfHeight() const;

    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
};

}  // namespace corvane::platform
