#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Ray.h"
#include "platform/physics/BoxCollider.h"
#include "player/aim/IRaySource.h"
#include "player/exchange/ExchangeManager.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/exchanger/ExchangeRuleSet.h"
#include "player/exchanger/Exchanger.h"
#include "tests/foundation/input/InputServiceFixture.h"
#include "tests/player/exchange/TestExchangeable.h"

namespace corvane::testing {

// An aim ray along the object's forward axis.
class ForwardRaySource : public platform::Behaviour, public IRaySource {
public:
    platform::Ray GetRay() const override { return platform::Ray(transform()->position(), transform()->forward()); }
};

// The player's exchange tool wired as the spawner wires it: an eye at the origin looking along +z, the
// exchange system (manager first, so it updates before the tool), and the player's own exchangeable.
class ExchangerFixture : public InputServiceFixture {
protected:
    ExchangerFixture() {
        MakeServices();
        manager = MakeComponent<ExchangeManager>("Exchange System");
        selection = manager->gameObject()->AddComponent<TrackedObjectSet>();
        ruleSet = manager->gameObject()->AddComponent<ExchangeRuleSet>();
        eye = MakeComponent<ForwardRaySource>("Eye");
        own = MakeObject("Player")->AddComponent<TestExchangeable>();
        exchanger = own->gameObject()->AddComponent<Exchanger>();
        exchanger->ownExchangeable = platform::Ref<IExchangeable>(own.Get());
        exchanger->Fired.Add(this, [this](const ExchangeFireResult& result) {
            fired.push_back(result);
            firedCountSeen.push_back(selection->Count());
        });
        manager->RequestQueued.Add(this, [this] { queued.push_back(manager->pending().back()->ToString()); });
    }
    ~ExchangerFixture() override {
        if (exchanger) {
            exchanger->Fired.Remove(this);
        }
        if (manager) {
            manager->RequestQueued.Remove(this);
        }
    }

    void Initialize() {
        exchanger->Initialize(platform::Ref<IRaySource>(eye.Get()), selection, ruleSet->rules, manager);
    }

    // A prop with a unit box on the aim line at distance z.
    platform::Ref<TestExchangeable> Prop(const std::string& name, float z) {
        auto object = Wall(name, z);
        return object->gameObject()->AddComponent<TestExchangeable>();
    }
    platform::Ref<platform::BoxCollider> Wall(const std::string& name, float z) {
        auto object = MakeObject(name);
        object->transform()->SetPosition({0, 0, z});
        return object->AddComponent<platform::BoxCollider>();
    }

    void PressExchange() { Tap(Pad("rightTrigger")); }
    void PressMark() { Tap(Pad("leftTrigger")); }

    platform::Ref<ExchangeManager> manager;
    platform::Ref<TrackedObjectSet> selection;
    platform::Ref<ExchangeRuleSet> ruleSet;
    platform::Ref<ForwardRaySource> eye;
    platform::Ref<TestExchangeable> own;
    platform::Ref<Exchanger> exchanger;
    std::vector<ExchangeFireResult> fired;
    std::vector<int> firedCountSeen;
    // The text form of every queued pair.
    std::vector<std::string> queued;
};

}  // namespace corvane::testing
