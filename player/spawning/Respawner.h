#pragma once

#include "foundation/levels/ILevelStartListener.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "player/exchange/TrackedObjectSet.h"
#include "player/spawning/IRespawnable.h"
#include "puzzle/signals/ISignalReceiver.h"

namespace corvane {

// Keeps one live copy of a template object in the level: a first copy when the level starts, and a new copy
// in place of the old one on every true signal. The template stays in the scene, hidden.
class Respawner : public platform::Behaviour, public ILevelStartListener, public ISignalReceiver {
public:
    static constexpr const char* kTemplateError =
        "Respawner: the template must be a component of a scene object; nothing was spawned.";

    // Raised with each new copy's object once it is active.
    platform::Event<platform::Ref<platform::GameObject>> Spawned;

    // The object copied ("template" is a reserved word).
    platform::InterfaceRef<IRespawnable> template_;
    // Euler angles in degrees.
    platform::Vector3 spawnRotation;
    bool respawnOnStart = true;
    // The respawner's own moving body: carried copies leave with its velocity.
    platform::Ref<platform::Rigidbody> carrierBody;

    // Runtime.
    platform::Ref<TrackedObjectSet> trackedSet;
    platform::Ref<IRespawnable> current;

    void OnLevelStarted(const LevelStarted& message) override;
    void Receive(bool value) override;

    // The template as a component; logs an error and answers false when it is anything else.
    bool TryGetTemplate(platform::Ref<platform::Behaviour>& component);
    void Respawn();
};

}  // namespace corvane
