// Cost of the exchange manager, each against the platform's bare coroutine cost measured in the same run:
// one manager update over 1,000 waiting requests and 100 running operations, and one exchange from request to
// completion against a plain engine coroutine that spans the same number of frames. Then one full exchange of
// two props with their effects, from the press of the exchange action through the exchange tool to the end of
// the finish effects, against the core alone (manager and operation on exchangeables that only wait) over the
// same number of frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/input/InputDeviceTracker.h"
#include "foundation/input/InputService.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/ScriptableObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Pointer.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/sound/SoundBank.h"
#include "player/aim/IRaySource.h"
#include "player/exchange/ExchangeEffectSettings.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeableObject.h"
#include "player/exchange/IExchangeable.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"

namespace {

using namespace corvane;
using namespace corvane::platform;

// Phases that wait a set number of frames each, as the base exchangeable does.
class BenchExchangeable : public Behaviour, public IExchangeable {
public:
    int phaseFrames = 1;
    int prepareFrames = -1;  // the prepare's own length when set
    Vector3 position;

    std::string Name() const override { return "bench"; }
    bool ReturnsAfterDelay() const override { return false; }
    bool CanBeTargeted() const override { return true; }
    bool IsBusy() const override { return false; }
    Vector3 ExchangePosition() const override { return position; }
    Vector3 ArrivalOffset() const override { return Vector3(); }
    Coroutine Prepare() override { co_await Wait(prepareFrames >= 0 ? prepareFrames : phaseFrames); }
    Coroutine MoveTo(Vector3 target) override {
        position = target;
        co_await Wait(phaseFrames);
    }
    Coroutine Finish(Vector3) override { co_await Wait(phaseFrames); }
    void CancelExchange() override {}
    void OnSelected(const RaycastHit&) override {}
    void OnDeselected(const RaycastHit&) override {}
    void OnSelectionCleared() override {}

private:
    static Coroutine Wait(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
};

Ref<BenchExchangeable> MakeExchangeable(int phaseFrames) {
    auto object = GameObject::Create("bench")->AddComponent<BenchExchangeable>();
    object->phaseFrames = phaseFrames;
    return object;
}

// 100 operations that keep running, and 1,000 requests that each wait for one of their objects.
void ManagerUpdate(benchmark::State& state) {
    Engine engine;
    auto manager = GameObject::Create("manager")->AddComponent<ExchangeManager>();
    manager->logEnabled = false;
    std::vector<Ref<BenchExchangeable>> busy;
    for (int i = 0; i < 200; ++i) {
        busy.push_back(MakeExchangeable(1 << 30));
    }
    for (int i = 0; i < 100; ++i) {
        manager->Enqueue(std::make_shared<ExchangePair>(busy[2 * i], busy[2 * i + 1]));
    }
    manager->Update();
    std::vector<Ref<BenchExchangeable>> waiting;
    for (int i = 0; i < 1000; ++i) {
        waiting.push_back(MakeExchangeable(1));
        manager->Enqueue(std::make_shared<ExchangePair>(waiting.back(), busy[i % 200]));
    }
    if (manager->running().size() != 100 || manager->pending().size() != 1000) {
        state.SkipWithError("unexpected set-up");
        return;
    }
    for (auto _ : state) {
        manager->Update();
    }
    state.counters["pending"] = static_cast<double>(manager->pending().size());
    state.counters["running"] = static_cast<double>(manager->running().size());
}

// Frames an exchange takes from Enqueue to collection by the manager (filled by OneExchange).
int exchangeFrames = 0;

void OneExchange(benchmark::State& state) {
    Engine engine;
    auto manager = GameObject::Create("manager")->AddComponent<ExchangeManager>();
    manager->logEnabled = false;
    auto a = MakeExchangeable(1);
    auto b = MakeExchangeable(1);
    engine.Tick(1.0f / 64.0f);
    for (auto _ : state) {
        manager->Enqueue(std::make_shared<ExchangePair>(a, b));
        int frames = 0;
        do {
            engine.Tick(1.0f / 64.0f);
            ++frames;
        } while (!manager->running().empty() || !manager->pending().empty());
        exchangeFrames = frames;
    }
    state.counters["frames"] = exchangeFrames;
}

class Waiter : public Behaviour {
public:
    Coroutine Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
        }
    }
};

// The same number of frames, spent by one engine coroutine on an otherwise empty engine.
void BareCoroutineOverSameFrames(benchmark::State& state) {
    Engine engine;
    auto host = GameObject::Create("host")->AddComponent<Waiter>();
    GameObject::Create("manager")->AddComponent<ExchangeManager>();
    engine.Tick(1.0f / 64.0f);
    const int frames = exchangeFrames > 0 ? exchangeFrames : 5;
    for (auto _ : state) {
        const CoroutineHandle handle = host->StartCoroutine(host->Frames(frames));
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0f / 64.0f);
        }
        benchmark::DoNotOptimize(handle.IsRunning());
    }
    state.counters["frames"] = frames;
}

constexpr float kFrame = 1.0f / 64.0f;

// The aim ray along the object's forward axis.
class Eye : public Behaviour, public IRaySource {
public:
    Ray GetRay() const override { return Ray(transform()->position(), transform()->forward()); }
};

// A level with the player's exchange tool as the spawner wires it, and two props on the aim line: the player's
// own at z = -5 behind the eye and the target at z = 5, each a one-metre box with an exchange material.
struct PropScene {
    std::shared_ptr<Mouse> mouse;
    Ref<ExchangeManager> manager;
    Ref<Eye> eye;
    Ref<ExchangeableObject> own;
    Ref<ExchangeableObject> target;

    PropScene() {
        mouse = InputSystem::AddDevice<Mouse>();
        GameObject::Create("Device Tracker")->AddComponent<InputDeviceTracker>();
        GameObject::Create("Input Service")->AddComponent<InputService>();
        SoundBank::RegisterEvent("Play_Prepare", 500);
        SoundBank::RegisterEvent("Play_Finish", 500);
        auto settings = ScriptableObject::CreateInstance<ExchangeEffectSettings>("Exchange effect");
        settings->prepareEase = AnimationCurve::Linear(0, 0, 1, 1);
        settings->finishEase = AnimationCurve::Linear(0, 0, 1, 1);
        auto shader =
            Shader::Create("Exchange", {{ExchangeableObject::kAmountProperty, ShaderPropertyType::Float, {}},
                                        {ExchangeableObject::kColorProperty, ShaderPropertyType::Color, {}},
                                        {ExchangeableObject::kOffsetProperty, ShaderPropertyType::Vector, {}}});
        manager = GameObject::Create("Exchange System")->AddComponent<ExchangeManager>();
        manager->logEnabled = false;
        auto selection = manager->gameObject()->AddComponent<TrackedObjectSet>();
        auto ruleSet = manager->gameObject()->AddComponent<ExchangeRuleSet>();
        eye = GameObject::Create("Eye")->AddComponent<Eye>();
        own = MakeProp("Player", -5.0f, shader, settings);
        target = MakeProp("Crate", 5.0f, shader, settings);
        auto exchanger = own->gameObject()->AddComponent<Exchanger>();
        exchanger->ownExchangeable = Ref<IExchangeable>(own.Get());
        exchanger->Initialize(Ref<IRaySource>(eye.Get()), selection, ruleSet->rules, manager);
    }

    static Ref<ExchangeableObject> MakeProp(const std::string& name, float z, const Ref<Shader>& shader,
                                            const Ref<ExchangeEffectSettings>& settings) {
        auto object = GameObject::Create(name);
        object->transform()->SetPosition(Vector3(0, 0, z));
        auto body = object->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        auto collider = object->AddComponent<BoxCollider>();
        auto renderer = object->AddComponent<Renderer>();
        renderer->SetSharedMaterial(Material::Create(shader));
        auto prop = object->AddComponent<ExchangeableObject>();
        prop->body = body;
        prop->bodyCollider = collider;
        prop->renderers = {renderer};
        prop->effectSettings = settings;
        prop->prepareSound = SoundEvent("Play_Prepare");
        prop->finishSound = SoundEvent("Play_Finish");
        prop->canBeTargeted = true;
        return prop;
    }

    bool Busy() const {
        return !manager->running().empty() || !manager->pending().empty() || own->effectSequence().IsActive() ||
               target->effectSequence().IsActive();
    }
};

// Frames of one full prop exchange (filled by FullPropExchange).
int propExchangeFrames = 0;

void FullPropExchange(benchmark::State& state) {
    Engine engine;
    PropScene scene;
    engine.Tick(kFrame);
    InputControl& fire = scene.mouse->GetChildControl("leftButton");
    bool lookingForward = true;
    for (auto _ : state) {
        InputDriver::Press(fire);
        engine.Tick(kFrame);
        InputDriver::Release(fire);
        int frames = 1;
        do {
            engine.Tick(kFrame);
            ++frames;
        } while (scene.Busy() && frames < 1000);
        propExchangeFrames = frames;
        // The two props have traded places: turn the eye to face the one that is not the player's.
        lookingForward = !lookingForward;
        scene.eye->transform()->SetRotation(Quaternion::Euler(0, lookingForward ? 0.0f : 180.0f, 0));
    }
    state.counters["frames"] = propExchangeFrames;
    if (scene.own->GetPosition().z * (lookingForward ? 1.0f : -1.0f) > 0.0f) {
        state.SkipWithError("the props did not trade places");
    }
}

// The core alone over the same frames: the same engine and input set-up, a pair enqueued directly, and
// exchangeables whose prepare waits as long as the props' prepare and effects take in all.
void CoreExchangeOfTheSameFrames(benchmark::State& state) {
    Engine engine;
    PropScene scene;
    auto a = MakeExchangeable(1);
    auto b = MakeExchangeable(1);
    engine.Tick(kFrame);
    const auto run = [&] {
        scene.manager->Enqueue(std::make_shared<ExchangePair>(a, b));
        int frames = 0;
        do {
            engine.Tick(kFrame);
            ++frames;
        } while (!scene.manager->running().empty() || !scene.manager->pending().empty());
        return frames;
    };
    const int coreFrames = run();
    const int target = propExchangeFrames > 0 ? propExchangeFrames : coreFrames;
    a->prepareFrames = b->prepareFrames = 1 + std::max(0, target - coreFrames);
    int frames = 0;
    for (auto _ : state) {
        frames = run();
    }
    state.counters["frames"] = frames;
}

}  // namespace

BENCHMARK(ManagerUpdate);
BENCHMARK(OneExchange);
BENCHMARK(BareCoroutineOverSameFrames);
BENCHMARK(FullPropExchange);
BENCHMARK(CoreExchangeOfTheSameFrames);

BENCHMARK_MAIN();
