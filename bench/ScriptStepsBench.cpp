// Frame cost of a level script in full swing: a step tree of 500 steps all waiting at once (a chain of nested
// nodes, each waiting in its own way: polled flags, a trigger callback, a timed pause) beside 200 blinkers,
// against the platform's coroutine resume of the same count (700 routines resumed every frame), both measured
// in the same run. `vsResume` is the script frame over the bare resume frame.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "foundation/levels/LevelStarted.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/bodies/LockableBody.h"
#include "puzzle/props/PoseMarker.h"
#include "puzzle/signals/Blinker.h"
#include "puzzle/signals/LogicGate.h"
#include "puzzle/steps/ActionSource.h"
#include "puzzle/steps/LockEventStep.h"
#include "puzzle/steps/PoseMarkerStep.h"
#include "puzzle/steps/RandomSignalStep.h"
#include "puzzle/steps/WaitForActionStep.h"
#include "puzzle/steps/WaitForTagTriggerStep.h"
#include "puzzle/triggers/TagTrigger.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

constexpr int kSteps = 500;
constexpr int kBlinkers = 200;

// One waiting step of the kind its depth picks, under the given parent.
Ref<Checkpoint> MakeWaitingStep(int index, const Ref<GameObject>& parent, const Ref<GameObject>& sources) {
    auto object = GameObject::Create("Step " + std::to_string(index));
    if (parent) {
        object->transform()->SetParent(parent->transform());
    }
    switch (index % 5) {
        case 0: {
            auto step = object->AddComponent<LockEventStep>();
            step->Body = sources->GetComponent<LockableBody>();
            return step;
        }
        case 1: {
            auto step = object->AddComponent<WaitForTagTriggerStep>();
            step->Trigger = sources->GetComponent<TagTrigger>();
            return step;
        }
        case 2: {
            auto step = object->AddComponent<PoseMarkerStep>();
            step->Markers = {sources->GetComponent<PoseMarker>()};
            return step;
        }
        case 3: {
            auto step = object->AddComponent<WaitForActionStep>();
            step->Source = sources->GetComponent<ActionSource>();
            return step;
        }
        default: {
            auto step = object->AddComponent<RandomSignalStep>();
            step->Interval = 1.0e6f;
            step->Gates = {sources->GetComponent<LogicGate>()};
            return step;
        }
    }
}

class ResumeLoop : public Behaviour {
public:
    long long resumes = 0;
    Coroutine Loop() {
        for (;;) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};

class NullReceiver : public Behaviour, public ISignalReceiver {
public:
    void Receive(bool /*value*/) override {}
};

// The script: a chain of nested nodes whose actions all wait, started as the runner starts a top node.
struct Script {
    Script() {
        auto sources = GameObject::Create("Sources");
        body = sources->AddComponent<LockableBody>();
        sources->AddComponent<TagTrigger>();
        sources->AddComponent<PoseMarker>();
        sources->AddComponent<ActionSource>();
        auto gate = sources->AddComponent<LogicGate>();
        gate->output = Ref<ISignalReceiver>(sources->AddComponent<NullReceiver>().Get());
        Ref<GameObject> parent;
        for (int i = 0; i < kSteps; ++i) {
            auto step = MakeWaitingStep(i, parent, sources);
            if (i == 0) {
                root = step;
            }
            parent = step->gameObject();
        }
        for (int i = 0; i < kBlinkers; ++i) {
            auto blinker = GameObject::Create("Blinker")->AddComponent<Blinker>();
            blinker->period = 0.5f;
        }
        root->Init(LevelStarted(0));
        root->StartCoroutine(root->Activate());
    }
    Ref<Checkpoint> root;
    Ref<LockableBody> body;
};

// Thread CPU time: the machine is shared, and waiting for a core is no cost of the frame.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One engine lives at a time, so the baseline frames are timed first in an engine of their own, then the
// script's; `vsResume` compares the mean frames.
double MeanResumeFrame(int frames) {
    Engine engine;
    auto loops = GameObject::Create("Loops")->AddComponent<ResumeLoop>();
    for (int i = 0; i < kSteps + kBlinkers; ++i) {
        loops->StartCoroutine(loops->Loop());
    }
    for (int i = 0; i < 200; ++i) {
        engine.Tick(1.0f / 60.0f);
    }
    const double start = ThreadSeconds();
    for (int i = 0; i < frames; ++i) {
        engine.Tick(1.0f / 60.0f);
    }
    return (ThreadSeconds() - start) / frames;
}

void ScriptStepTreeFrame(benchmark::State& state) {
    const double resumeBefore = MeanResumeFrame(5000);
    double scriptFrame = 0.0;
    {
        Engine engine;
        Script script;
        for (int i = 0; i < 2 * kSteps + 100; ++i) {
            engine.Tick(1.0f / 60.0f);  // each level starts a frame after its parent: every step reaches its wait
        }
        // Every fifth step waits on the one body's lock: all of them are waiting.
        state.counters["lockWaits"] = static_cast<double>(script.body->Locked.Count());
        const double start = ThreadSeconds();
        for (auto _ : state) {
            engine.Tick(1.0f / 60.0f);
        }
        scriptFrame = (ThreadSeconds() - start) / static_cast<double>(state.iterations());
    }
    const double resumeFrame = (resumeBefore + MeanResumeFrame(5000)) / 2.0;
    state.counters["vsResume"] = scriptFrame / resumeFrame;
    state.SetItemsProcessed(state.iterations() * (kSteps + kBlinkers));
}

void BaselineCoroutineResumeFrame(benchmark::State& state) {
    Engine engine;
    auto loops = GameObject::Create("Loops")->AddComponent<ResumeLoop>();
    for (int i = 0; i < kSteps + kBlinkers; ++i) {
        loops->StartCoroutine(loops->Loop());
    }
    for (auto _ : state) {
        engine.Tick(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * (kSteps + kBlinkers));
}

}  // namespace

BENCHMARK(ScriptStepTreeFrame);
BENCHMARK(BaselineCoroutineResumeFrame);

BENCHMARK_MAIN();
