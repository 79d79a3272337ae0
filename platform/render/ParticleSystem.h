#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/render/MeshRenderer.h"

namespace corvane::platform {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

// A value that is constant here (the engine also allows curves and random ranges).
struct MinMaxCurve {
    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}  // NOLINT(google-explicit-constructor)
    float constant = 0.0f;
};

enum class ParticleSystemShapeType {
    Sphere = 0,
    Hemisphere = 2,
    Cone = 4,
    Box = 5,
    Mesh = 6,
    Circle = 10,
    Edge = 12,
    MeshRenderer = 13,
    SkinnedMeshRenderer = 14,
    Rectangle = 18
};

// A particle system. Nothing is simulated: the system keeps its play state, its playback time and its modules'
// settings, and counts what it was asked to do. After a stop that only stops emitting, it counts as playing
// until the particles already emitted have lived out their start lifetime.
class ParticleSystem : public Component {
public:
    struct MainModule {
        MinMaxCurve startDelay;
        MinMaxCurve startLifetime = 5.0f;
        float duration = 5.0f;
        bool loop = true;
        bool playOnAwake = true;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        Ref<MeshRenderer> meshRenderer;
        float radius = 1.0f;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10.0f;
    };

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);

    MainModule& main() { return main_; }
    const MainModule& main() const { return main_; }
    ShapeModule& shape() { return shape_; }
    const ShapeModule& shape() const { return shape_; }
    EmissionModule& emission() { return emission_; }
    const EmissionModule& emission() const { return emission_; }

    // With children, the particle systems of active child objects follow.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const;
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !isPlaying() && !paused_; }
    // Seconds of playback since the last start; settable, as the engine allows.
    float time() const { return time_; }
    void SetTime(float time) { time_ = time; }

    int playCount() const { return playCount_; }
    int stopCount() const { return stopCount_; }
    int clearCount() const { return clearCount_; }
    ParticleSystemStopBehavior lastStopBehavior() const { return lastStopBehavior_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class F>
    void ForEach(bool withChildren, F&& action);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);

    MainModule main_;
    ShapeModule shape_;
    EmissionModule emission_;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    double lingerUntil_ = 0.0;
    int playCount_ = 0;
    int stopCount_ = 0;
    int clearCount_ = 0;
    ParticleSystemStopBehavior lastStopBehavior_ = ParticleSystemStopBehavior::StopEmitting;
};

}  // namespace corvane::platform
