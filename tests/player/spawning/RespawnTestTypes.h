#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "player/spawning/IRespawnListener.h"
#include "player/spawning/IRespawnable.h"
#include "tests/player/exchange/TestExchangeable.h"

namespace corvane::testing {

// Shared by an original and all its copies, so a test reads what every copy did, in order.
using Journal = std::shared_ptr<std::vector<std::string>>;

// A respawnable that writes "despawn <id>" and destroys its object when despawned.
class TestRespawnable : public platform::Behaviour, public IRespawnable {
public:
    Journal journal = std::make_shared<std::vector<std::string>>();
    platform::Event<IRespawnable&> despawning;

    platform::Event<IRespawnable&>& Despawning() override { return despawning; }
    void Despawn() override {
        journal->push_back("despawn " + std::to_string(GetInstanceID()));
        platform::Destroy(gameObject());
    }
};

// An object the player can select; writes "despawn" and destroys its object when despawned.
class SelectableRespawnable : public TestExchangeable, public IRespawnable {
public:
    Journal journal = std::make_shared<std::vector<std::string>>();
    platform::Event<IRespawnable&> despawning;

    platform::Event<IRespawnable&>& Despawning() override { return despawning; }
    void Despawn() override {
        journal->push_back("despawn");
        platform::Destroy(gameObject());
    }
};

// Writes "<name> start <active>" when its routine starts (whether the respawner's current copy is active
// yet is read from the listener's own object) and "<name> done" a frame later.
class TestRespawnListener : public platform::Behaviour, public IRespawnListener {
public:
    Journal journal = std::make_shared<std::vector<std::string>>();
    std::string label;

    platform::Coroutine OnRespawned(Respawner& /*respawner*/) override {
        journal->push_back(label + " start " + (gameObject()->activeInHierarchy() ? "active" : "inactive"));
        co_await platform::NextFrame{};
        journal->push_back(label + " done");
    }
};

}  // namespace corvane::testing
