#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/jobs/JobHandle.h"
#include "platform/jobs/NativeArray.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/physics/RaycastCommand.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"

namespace corvane {

// Paints a top-down texture of how far horizontal rays from its object reach before the level's geometry stops
// them: the rays are cast as one batch while a job clears the texture, then a job draws each ray as a line from
// the centre to where it stopped. The build is a coroutine that polls the jobs once a frame and never waits for
// the workers; a build that is running refuses another, and the component completes its jobs before it lets go
// of anything they use.
class RaycastCoverageTexture : public platform::Behaviour {
public:
    static constexpr const char* kTextureProperty = "_CoverageTex";
    static constexpr const char* kBusyWarning = "[RaycastCoverageTexture] A build is running; the refresh is ignored.";
    static constexpr int kQueryMask = -5;  // every layer but the one that ignores ray casts
    static constexpr float kTwoPi = 6.2831855f;

    // A pixel as the texture stores it, red first; coverage lives in alpha.
    using Pixel = std::uint32_t;
    static Pixel ToPixel(const platform::Color32& colour);
    static constexpr platform::Color32 kClearColour{255, 0, 0, 0};
    static constexpr platform::Color32 kLineColour{255, 0, 0, 255};

    struct CoverageClearJob {
        Pixel Value = 0;
        platform::NativeArray<Pixel> Pixels;

        void Execute(int index) const { Pixels[index] = Value; }
    };

    // Draws ray i from the texture's centre to where it stopped. Reach holds, per ray, the hit distance as a
    // share of Distance, or 1 for a ray that hit nothing; the main thread reads the hits into it, since the
    // colliders they name are engine objects.
    struct CoverageLineJob {
        int RayCount = 0;
        float Distance = 0.0f;
        int Width = 0;
        int Height = 0;
        Pixel Value = 0;
        platform::NativeArray<float> Reach;
        platform::NativeArray<Pixel> Pixels;

        void Execute(int index) const;
        // Walks from start to end in steps of one pixel length, writing the pixel of every point; only pixels
        // of the width x height level at the front of `pixels` are written. The walk ends at the end pixel, or
        // after the point at the end itself when rounding keeps it out of the end pixel. Lines of different
        // rays may share pixels: the writes are atomic.
        static void DrawLine(std::span<Pixel> pixels, int width, int height, platform::Vector2 start,
                             platform::Vector2 end, Pixel value);
    };

    platform::Ref<platform::Renderer> MaterialSource;  // its material shows the texture; read once in awake
    float Distance = 0.0f;                             // metres; the texture's half-width covers it
    int RayCount = 4096;
    int Width = 0;
    int Height = 0;

    // Starts a build, unless one is running (then a warning).
    void Refresh();
    bool IsBuilding() const { return runtime_->build.IsRunning(); }

    const platform::Ref<platform::Texture2D>& CoverageTexture() const { return runtime_->texture; }
    const platform::Ref<platform::Material>& CoverageMaterial() const { return runtime_->material; }
    const platform::NativeArray<platform::RaycastCommand>& Commands() const { return runtime_->commands; }
    const platform::NativeArray<platform::RaycastHit>& Hits() const { return runtime_->hits; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    platform::Coroutine Build();

private:
    struct Runtime {
        platform::Ref<platform::Texture2D> texture;
        platform::Ref<platform::Material> material;
        platform::NativeArray<platform::RaycastCommand> commands;
        platform::NativeArray<platform::RaycastHit> hits;
        platform::NativeArray<float> reach;
        platform::JobHandle pending;
        platform::CoroutineHandle build;
    };

    // Polls once a frame, the first time at once, then completes the handle.
    static platform::Coroutine WaitFor(platform::JobHandle handle);
    void CompletePending();

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
