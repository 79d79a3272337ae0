// Cost of one hand-over of 100,000 painted instances to the instancing kit (the painter's enable: find the
// manager, group the sets by prototype, gather each group's matrices, replace the kit's instances) against a
// plain copy of the same matrices, in the same run.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ScriptableObject.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/render/GPUInstancerManager.h"
#include "platform/render/GPUInstancerPrototype.h"
#include "presentation/vegetation/PaintedInstanceSet.h"
#include "presentation/vegetation/VegetationPainter.h"
#include "presentation/vegetation/VegetationPrototype.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

constexpr int kInstances = 100'000;
constexpr int kPrototypes = 4;
constexpr int kSetsPerPrototype = 5;
// The division must come out even, since the throughput counts assume kInstances: 100,000 / (4 *
// 5) = 5,000 per set.
constexpr int kPerSet = kInstances / (kPrototypes * kSetsPerPrototype);

// Four prototypes, five sets each, interleaved in the painter's list as painting leaves them.
struct Meadow {
    Ref<VegetationPainter> painter;
    std::vector<std::vector<Matrix4x4>> painted;

    Meadow() {
        auto manager = GameObject::Create("Instancer")->AddComponent<GPUInstancerManager>();
        std::vector<Ref<VegetationPrototype>> prototypes;
        for (int p = 0; p < kPrototypes; ++p) {
            auto kitPrototype = GPUInstancerPrototype::Create("Plant " + std::to_string(p));
            manager->prototypeList().push_back(kitPrototype);
            auto prefab = GameObject::Create("Plant Prefab " + std::to_string(p));
            // The same kit prototype is in the manager's list and on the prefab, which links a
            // painted set to the manager through its prototype's prefab.
            prefab->AddComponent<GPUInstancerPrefab>()->SetPrefabPrototype(kitPrototype);
            auto prototype = ScriptableObject::CreateInstance<VegetationPrototype>("Plant");
            prototype->Prefab = prefab;
            prototypes.push_back(prototype);
        }
        auto object = GameObject::Create("Painter");
        // Deactivated before the painter is added, so that enabling does not run on a painter
        // without sets; the benchmark calls OnEnable itself.
        object->SetActive(false);
        painter = object->AddComponent<VegetationPainter>();
        int placed = 0;
        for (int s = 0; s < kSetsPerPrototype; ++s) {
            // Prototypes change in the inner loop, so the list runs 0, 1, 2, 3, 0, 1 and so on,
            // and neighbouring sets never share one. Grouping therefore has to collect from across
            // the whole list.
            for (int p = 0; p < kPrototypes; ++p) {
                auto set = GameObject::Create("Set")->AddComponent<PaintedInstanceSet>();
                set->Prototype = prototypes[static_cast<std::size_t>(p)];
                auto& matrices = set->Buffer->Matrices;
                matrices.reserve(kPerSet);
                for (int i = 0; i < kPerSet; ++i, ++placed) {
                    // The counter runs on across sets, so no two instances share a position. Rows
                    // are 316 wide: instance 1,000 lands at x = 52, z = 3, turned by 364 degrees.
                    const float x = static_cast<float>(placed % 316);
                    const float z = static_cast<float>(placed / 316);
                    matrices.push_back(
                        Matrix4x4::TRS({x, 0.0f, z}, Quaternion::Euler(0.0f, x * 7.0f, 0.0f), Vector3::one()));
                }
                // A separate copy of the matrices, which the baseline reads without going through
                // the painter or its sets.
                painted.push_back(matrices);
                painter->PaintedSets->push_back(set);
            }
        }
    }
};

void PainterHandOver(benchmark::State& state) {
    Engine engine;
    Meadow meadow;
    for (auto _ : state) {
        // Called repeatedly with no disable in between, so each pass after the first replaces the
        // instances handed over by the one before.
        meadow.painter->OnEnable();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

void PlainMatrixCopy(benchmark::State& state) {
    Engine engine;
    Meadow meadow;
    for (auto _ : state) {
        // A new vector per iteration keeps the allocation in the measured time, while the reserve
        // avoids regrowth during the 20 inserts.
        std::vector<Matrix4x4> copy;
        copy.reserve(kInstances);
        for (const auto& set : meadow.painted) {
            copy.insert(copy.end(), set.begin(), set.end());
        }
        // Nothing reads the copy, so without these two calls the optimizer could drop the work
        // being timed.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

BENCHMARK(PainterHandOver)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainMatrixCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
