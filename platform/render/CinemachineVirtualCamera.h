#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/CinemachineComponentBase.h"

namespace corvane::platform {

// The lens a virtual camera gives the real camera.
struct LensSettings {
    float FieldOfView = 60.0f;
    float OrthographicSize = 5.0f;
    float NearClipPlane = 0.1f;
    float FarClipPlane = 5000.0f;
    float Dutch = 0.0f;
};

// A virtual camera: a lens, targets and a pipeline of components kept on a hidden child object, fetched by
// type. Nothing drives a real camera here.
class CinemachineVirtualCamera : public Behaviour {
public:
    static constexpr const char* kPipelineName = "cm";

    CinemachineVirtualCamera() = default;
    CinemachineVirtualCamera(const CinemachineVirtualCamera& other) = default;

    LensSettings& lens() { return lens_; }
    const LensSettings& lens() const { return lens_; }
    void SetLens(const LensSettings& lens) { lens_ = lens; }
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Ref<Transform> follow() const { return follow_; }
    void SetFollow(const Ref<Transform>& target) { follow_ = target; }
    Ref<Transform> lookAt() const { return lookAt_; }
    void SetLookAt(const Ref<Transform>& target) { lookAt_ = target; }

    // The pipeline component of type T, or an empty reference.
    template <class T>
    Ref<T> GetCinemachineComponent() const {
        const auto pipeline = Pipeline();
        return pipeline ? pipeline->template GetComponent<T>() : Ref<T>();
    }
    // Adds a pipeline component of type T (or returns the one already there).
    template <class T>
    Ref<T> AddCinemachineComponent() {
        if (auto existing = GetCinemachineComponent<T>()) {
            return existing;
        }
        return EnsurePipeline()->template AddComponent<T>();
    }

private:
    Ref<GameObject> Pipeline() const;
    Ref<GameObject> EnsurePipeline();

    LensSettings lens_;
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
};

}  // namespace corvane::platform
