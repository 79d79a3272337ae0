/*
 * Builds the coverage picture in stages spread over frames. Awake allocates the texture and three
 * per-ray arrays, and Refresh starts the Build coroutine. Build turns directions into casts, casts
 * into hits, hits into shares of Distance, and shares into lines in the texture's raw pixels. The
 * state's pending handle covers the jobs in flight at each wait, so that disabling or destroying
 * the component can finish them at whichever stage the build has reached.
 */
#include "puzzle/vision/RaycastCoverageTexture.h"

#include <atomic>
#include <bit>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/jobs/Allocator.h"
#include "platform/jobs/JobSystem.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryParameters.h"

namespace corvane {

using namespace corvane::platform;

// Reinterprets the four colour bytes as one integer without converting them. On a little-endian
// machine the bytes 255, 0, 0, 255 become 0xFF0000FF.
RaycastCoverageTexture::Pixel RaycastCoverageTexture::ToPixel(const Color32& colour) {
    return std::bit_cast<Pixel>(colour);
}

void RaycastCoverageTexture::Awake() {
    Runtime& state = *runtime_;
    state.texture = Texture2D::Create(Width, Height, TextureFormat::RGBA32, true, false);
    state.material = MaterialSource->sharedMaterial();
    state.material->SetTexture(kTextureProperty, state.texture);
    // The arrays keep the length RayCount has here, while Build loops over RayCount again, so the
    // two must stay equal after awake.
    state.commands = NativeArray<RaycastCommand>(RayCount, Allocator::Persistent);
    state.hits = NativeArray<RaycastHit>(RayCount, Allocator::Persistent);
    state.reach = NativeArray<float>(RayCount, Allocator::Persistent);
}

void RaycastCoverageTexture::Refresh() {
    // Builds share the arrays and the pixel memory, so two at once would overwrite each other's
    // input.
    if (runtime_->build.IsRunning()) {
        Debug::LogWarning(kBusyWarning, this);
        return;
    }
    runtime_->build = StartCoroutine(Build());
}

Coroutine RaycastCoverageTexture::WaitFor(JobHandle handle) {
    while (!handle.IsCompleted()) {
        co_await NextFrame{};
    }
    // The work is finished by now, so this call does not stall the main thread.
    handle.Complete();
}

void RaycastCoverageTexture::CompletePending() {
    // The field is emptied before the wait, so a second call, such as destruction after a disable,
    // does not meet the same handle again.
    const JobHandle pending = runtime_->pending;
    runtime_->pending = {};
    pending.Complete();
}

void RaycastCoverageTexture::OnDisable() {
    // Deactivation ends the build: its jobs must not outlive it.
    CompletePending();
}

void RaycastCoverageTexture::OnDestroy() {
    CompletePending();
    // The creation checks cover a component destroyed before it woke. The material belongs to the
    // renderer and is left alone.
    Runtime& state = *runtime_;
    if (state.texture) {
        Destroy(state.texture);
    }
    if (state.reach.IsCreated()) {
        state.reach.Dispose();
    }
    if (state.commands.IsCreated()) {
        state.commands.Dispose();
    }
    if (state.hits.IsCreated()) {
        state.hits.Dispose();
    }
}

Coroutine RaycastCoverageTexture::Build() {
    Runtime& state = *runtime_;
    // Read once, so all rays share one centre even if the object moves while the build runs.
    const Vector3 centre = transform()->position();
    const QueryParameters query(kQueryMask, false, QueryTriggerInteraction::UseGlobal, false);
    // With 4096 rays the step is about 0.00153 radians: ray 0 points along +x and ray 1024 along
    // +z. The line job repeats this formula, and the two must agree or lines would be drawn in
    // directions that were not cast.
    const float step = kTwoPi / static_cast<float>(RayCount);
    for (int j = 0; j < RayCount; ++j) {
        const float angle = step * static_cast<float>(j);
        state.commands[j] = RaycastCommand(centre, Vector3(std::cos(angle), 0.0f, std::sin(angle)), query, Distance);
    }
    const JobHandle cast = RaycastCommand::ScheduleBatch(state.commands, state.hits, 1, 1);
    // The clear needs no hit: it runs beside the casts, and the lines wait for it alone.
    const NativeArray<Pixel> pixels = state.texture->GetRawTextureData<Pixel>();
    const CoverageClearJob clear{ToPixel(kClearColour), pixels};
    const JobHandle cleared = ScheduleParallelFor(pixels.Length(), 1, [clear](int index) { clear.Execute(index); });
    // Only the casts are awaited next, but the clear may still be running, so both must be
    // reachable for an early shutdown.
    state.pending = JobHandle::CombineDependencies(cast, cleared);
    co_await WaitFor(cast);

    for (int j = 0; j < RayCount; ++j) {
        const RaycastHit& hit = state.hits[j];
        // A hit at 3 metres with a Distance of 12 gives 0.25.
        state.reach[j] = hit.collider() ? hit.distance / Distance : 1.0f;
    }
    const CoverageLineJob lines{RayCount, Distance, Width, Height, ToPixel(kLineColour), state.reach, pixels};
    // Depending on the clear keeps it from wiping finished lines. Replacing the handle loses no
    // job: the casts are complete and the clear is a dependency of the new one.
    state.pending = ScheduleParallelFor(
        RayCount, 1, [lines](int index) { lines.Execute(index); }, cleared);
    co_await WaitFor(state.pending);

    state.pending = {};
    // Applied only after the line job has completed, since that job writes the memory being
    // applied.
    state.texture->Apply(true, false);
}

void RaycastCoverageTexture::CoverageLineJob::Execute(int index) const {
    // A ray of no length has no share to scale by: nothing is drawn.
    if (!(Distance > 0.0f)) {
        return;
    }
    const float angle = (kTwoPi / static_cast<float>(RayCount)) * static_cast<float>(index);
    const float reach = Reach[index];
    const float c = std::cos(angle) * reach;
    const float s = std::sin(angle) * reach;
    const float width = static_cast<float>(Width);
    const float height = static_cast<float>(Height);
    const Vector2 start(width * 0.5f, height * 0.5f);
    // Maps -1..1 onto the texture's size. At width 256, a c of 0.25 ends at x = 160, while a c of
    // 1 gives 256, one past the last column, which DrawLine's bounds check skips.
    const Vector2 end((width * c + width) * 0.5f, (height * s + height) * 0.5f);
    DrawLine(Pixels.AsSpan(), Width, Height, start, end, Value);
}

void RaycastCoverageTexture::CoverageLineJob::DrawLine(std::span<Pixel> pixels, int width, int height, Vector2 start,
                                                       Vector2 end, Pixel value) {
    const float length = std::sqrt((end.y - start.y) * (end.y - start.y) + (end.x - start.x) * (end.x - start.x));
    const int endX = static_cast<int>(end.x);
    const int endY = static_cast<int>(end.y);
    Vector2 current = start;
    float t = 0.0f;
    // When both ends fall in one pixel the loop never runs and nothing is drawn, which also keeps
    // a zero length from reaching the division below. From (128, 128) to (160, 128) the step is
    // 1/32 and pixels 128 to 160 are written.
    while (static_cast<int>(current.x) != endX || static_cast<int>(current.y) != endY) {
        // The last step can overshoot: at length 2.5, t runs 0, 0.4, 0.8, 1.2, and the clamp puts
        // that final point on the end.
        const float share = Mathf::Clamp01(t);
        current = start + (end - start) * share;
        const int x = static_cast<int>(current.x);
        const int y = static_cast<int>(current.y);
        if (x >= 0 && x < width && y >= 0 && y < height) {
            const std::size_t index =
                static_cast<std::size_t>(x) + static_cast<std::size_t>(width) * static_cast<std::size_t>(y);
            // Lines of one build store the same value, so their order does not matter and relaxed
            // ordering is enough.
            std::atomic_ref<Pixel>(pixels[index]).store(value, std::memory_order_relaxed);
        }
        if (t >= 1.0f) {
            break;
        }
        t += 1.0f / length;
    }
}

}  // namespace corvane
