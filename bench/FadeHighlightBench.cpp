// One frame of 50 fade-volume receivers (each inside its own volume) and 50 highlights in the middle of their
// show sequence, as whole engine ticks, against the same arithmetic written as a plain loop over plain structs
// in the same run: per receiver the point into the volume's space, the falloff and the overlay colour; per
// highlight an eased colour, float and scale step. An empty engine frame is measured too, as the share of the
// frame loop itself. The counters of the last benchmark: "ratio", the engine frame's mean time over the plain
// loop's, and "ratio_without_empty_frame", the same after taking the empty frame's time off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "foundation/tags/Tag.h"
#include "foundation/tags/TagSet.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/ui/Image.h"
#include "presentation/effects/FadeVolume.h"
#include "presentation/effects/FadeVolumeReceiver.h"
#include "presentation/effects/HighlightVisual.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

// The first two benchmarks time engine ticks through TimeTicks, once on an empty engine and once
// on the scene from BuildScene, and leave their mean frame times in two file-level variables.
// PlainLoopBaseline then times the hand-written loop and divides the stored engine time by its
// own. It must therefore run last, and the counts, positions and durations in BuildScene and
// PlainLoopFrame must stay matched for the ratios to mean anything.
constexpr int kCount = 50;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that every highlight is still tweening when the timing ends.
constexpr float kEndless = 1.0e6f;

// Seconds per frame, overwritten each time the library calls the benchmark again with another
// iteration count, so the last call's mean remains. Zero means that the benchmark has not run.
double engineSeconds = 0.0;
double emptySeconds = 0.0;

double TimeTicks(benchmark::State& state, Engine& engine) {
    // 30 ticks cover 0.5 s, ten times the 0.05 s colour duration set in BuildScene.
    for (int i = 0; i < 30; ++i) {  // past every colour step, into the endless float and scale step
        engine.Tick(kFrame);
    }
    // The mean is taken with a separate clock because a later benchmark needs it as a plain
    // number.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.Tick(kFrame);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
}

void EmptyFrame(benchmark::State& state) {
    Engine engine;
    Debug::logger().SetFilterLogType(LogType::Warning);
    emptySeconds = TimeTicks(state, engine);
}

// Call this only after an Engine has been constructed, as FadeAndHighlightFrame does.
void BuildScene() {
    Debug::logger().SetFilterLogType(LogType::Warning);
    auto tag = ScriptableObject::CreateInstance<Tag>("Fade");
    auto shader = Shader::Create(
        "Highlight", {{HighlightVisual::kColorProperty, ShaderPropertyType::Color}, {HighlightVisual::kFloatProperty}});
    for (int i = 0; i < kCount; ++i) {
        // Neighbours stand 10 units apart, well beyond the outer width of 3 used in the plain
        // loop, so each receiver is near its own volume only.
        const float x = 10.0f * static_cast<float>(i);
        auto volumeObject = GameObject::Create("Volume");
        volumeObject->transform()->SetPosition({x, 0.0f, 0.0f});
        volumeObject->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
        auto box = volumeObject->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        volumeObject->AddComponent<TagSet>()->Add(tag);
        auto volume = volumeObject->AddComponent<FadeVolume>();
        volume->InnerBox = box;
        volume->Color = Color(0.1f, 0.2f, 0.3f, 1.0f);

        auto receiver = GameObject::Create("Receiver")->AddComponent<FadeVolumeReceiver>();
        receiver->transform()->SetPosition({x + 0.9f, 1.2f, 0.8f});
        receiver->VolumeTag = tag;
        receiver->Overlay = GameObject::Create("Overlay")->AddComponent<Image>();
        // Entry is reported by hand, after the tag and overlay are set, so the receiver has its
        // volume before the first tick.
        receiver->OnVolumeEntered(*box);

        auto highlightObject = GameObject::Create("Highlight");
        highlightObject->SetActive(false);
        auto renderer = highlightObject->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(Material::Create(shader));
        auto highlight = highlightObject->AddComponent<HighlightVisual>();
        highlight->HighlightRenderer = renderer;
        highlight->ShowColorDuration = 0.05f;
        // At 1/60 s a tick, this duration lasts 60 million ticks.
        highlight->ShowDuration = kEndless;
        highlightObject->SetActive(true);
        // Show comes after activation, when the renderer and both durations are already in place.
        highlight->Show();
    }
}

void FadeAndHighlightFrame(benchmark::State& state) {
    Engine engine;
    BuildScene();
    engineSeconds = TimeTicks(state, engine);
}

// The size and outer fields are full widths, which PlainAxis halves. The inverse matrix is stored
// so that the loop pays only for transforming the point.
struct PlainVolume {
    Matrix4x4 worldToLocal;
    Vector3 center;
    Vector3 size;
    Vector3 outer;
    Color color;
};
struct PlainReceiver {
    Vector3 position;
    Color overlay;
};
struct PlainHighlight {
    float elapsed;
    float duration;
    float value;
    float scale;
    Color color;
};

// Returns 0 at the inner face and 1 at the outer face, without clamping: negative inside, above 1
// beyond. For the receivers' height, p = 1.2, c = 0, s = 1 and o = 7 give (1.2 - 0.5) / (3.5 -
// 0.5), about 0.23.
float PlainAxis(float p, float c, float s, float o) {
    const float distance = std::abs(p - c);
    const float inner = s * 0.5f;
    const float outer = o * 0.5f;
    // With no band between the faces the falloff becomes a hard step, which also avoids dividing
    // by zero.
    if (!(outer > inner)) {
        return distance > inner ? 1.0f : 0.0f;
    }
    return (distance - inner) / (outer - inner);
}

// Rises quickly and then slows: 0.5 gives 0.75 and 1 gives 1. The input is not clamped, and past 1
// the result falls again.
float OutQuad(float t) {
    return -t * (t - 2.0f);
}

float OutCubic(float t) {
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}

void PlainLoopFrame(benchmark::State& state) {
    std::vector<PlainVolume> volumes(kCount);
    std::vector<PlainReceiver> receivers(kCount);
    std::vector<PlainHighlight> highlights(kCount);
    for (int i = 0; i < kCount; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        volumes[i].worldToLocal =
            Matrix4x4::TRS({x, 0.0f, 0.0f}, Quaternion::Euler(0.0f, 30.0f, 0.0f), Vector3::one()).inverse();
        volumes[i].size = Vector3::one();
        volumes[i].outer = Vector3(3.0f, 7.0f, 3.0f);
        volumes[i].color = Color(0.1f, 0.2f, 0.3f, 1.0f);
        receivers[i].position = Vector3(x + 0.9f, 1.2f, 0.8f);
        highlights[i] = {0.0f, kEndless, 0.0f, 1.0f, Color(0, 0, 0, 0)};
    }
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) {
            const PlainVolume& v = volumes[i];
            const Vector3 p = v.worldToLocal.MultiplyPoint3x4(receivers[i].position);
            // The smallest axis value decides, so lying within the inner width on a single axis is
            // enough for alpha 0. That happens here: after the 30 degree turn one horizontal
            // offset is below 0.5, the minimum is negative, and the clamp lifts it to 0.
            const float f = std::min({PlainAxis(p.x, v.center.x, v.size.x, v.outer.x),
                                      PlainAxis(p.y, v.center.y, v.size.y, v.outer.y),
                                      PlainAxis(p.z, v.center.z, v.size.z, v.outer.z)});
            receivers[i].overlay = Color(v.color.r, v.color.g, v.color.b, std::clamp(f, 0.0f, 1.0f));
        }
        for (PlainHighlight& h : highlights) {
            h.elapsed += kFrame;
            const float t = h.elapsed / h.duration;
            h.value = OutQuad(t);
            h.scale = 1.0f + 0.4f * OutCubic(t);
            h.color.a = 1.0f;
        }
        // These calls make the compiler treat both arrays as read and memory as changed, so it
        // can't drop the loop's stores as unused.
        benchmark::DoNotOptimize(receivers.data());
        benchmark::DoNotOptimize(highlights.data());
        benchmark::ClobberMemory();
    }
}

void PlainLoopBaseline(benchmark::State& state) {
    const auto start = std::chrono::steady_clock::now();
    PlainLoopFrame(state);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double plain = state.iterations() > 0 ? elapsed.count() / static_cast<double>(state.iterations()) : 0.0;
    // Both times must be positive, which prevents a division by zero and leaves the counters out
    // when the engine benchmark was not run. With 60 microseconds for the engine, 10 for the empty
    // frame and 2 for the loop, the ratios are 30 and 25.
    if (plain > 0.0 && engineSeconds > 0.0) {
        state.counters["ratio"] = engineSeconds / plain;
        state.counters["ratio_without_empty_frame"] = (engineSeconds - emptySeconds) / plain;
    }
}

}  // namespace

// Registration order is the default run order, and the last benchmark reads what the first two
// stored.
BENCHMARK(EmptyFrame);
BENCHMARK(FadeAndHighlightFrame);
BENCHMARK(PlainLoopBaseline);

BENCHMARK_MAIN();
