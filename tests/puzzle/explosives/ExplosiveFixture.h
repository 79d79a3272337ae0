/*
 * Builds the scene pieces that the explosive tests share: explosives ready to blast, receivers
 * that count the blasts they get, and walls that block sight. Explosives start from the prop
 * fixture's objects and are then given a radius, layer masks and a blast collider. Receivers and
 * walls default to layer 0, which those masks cover, so a test opts out by passing another layer
 * or changing a mask.
 */
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sound/SoundBank.h"
#include "puzzle/explosives/ExplosiveObject.h"
#include "puzzle/explosives/IBlastReceiver.h"
#include "puzzle/explosives/TimedExplosive.h"
#include "tests/player/exchange/PropFixture.h"

namespace corvane::testing {

// A blast receiver that records its blasts and reports the countdown a test gives it.
class RecordingBlastReceiver : public platform::Behaviour, public IBlastReceiver {
public:
    bool countingDown = false;
    float timeLeft = 0.0f;
    // Goes up once per call, so a receiver told through two colliders in one explosion reads 2.
    int blasts = 0;

    bool IsCountingDown() const override { return countingDown; }
    float TimeLeft() const override { return timeLeft; }
    void OnBlast(ExplosiveObject& /*explosive*/) override { ++blasts; }
};

// Explosives as content makes them: a unit box body that is its own blast collider, seeing and gathering on
// layer 0, with the timed explosive's sounds registered.
class ExplosiveFixture : public PropFixture {
protected:
    static constexpr const char* kTick = "Play_Tick";
    static constexpr const char* kStart = "Play_Start";
    static constexpr const char* kSecondary = "Play_Secondary";
    static constexpr const char* kCountdown = "Countdown";

    ExplosiveFixture() {
        // Only the three played events are registered; the countdown name is used as a sound
        // parameter, not as an event.
        for (const char* name : {kTick, kStart, kSecondary}) {
            platform::SoundBank::RegisterEvent(name, 100);
        }
    }

    template <class T = ExplosiveObject>
    platform::Ref<T> MakeExplosive(const std::string& name, const platform::Vector3& position, float radius = 5.0f) {
        auto explosive = MakeProp<T>(name, position);
        explosive->Radius = radius;
        // Masks hold one bit per layer, so 1 means layer 0 alone. A test that also wants layer 5
        // gathered sets 1 | (1 << 5), which is 33.
        explosive->OverlapMask = 1;
        explosive->SightMask = 1;
        // The body's own collider doubles as the blast collider, so it is the one switched off
        // when the explosive blasts.
        explosive->BlastCollider = explosive->bodyCollider;
        // Decided at compile time, because the base explosive type need not have these sound
        // fields. The condition also holds for TimedExplosive itself.
        if constexpr (std::is_base_of_v<TimedExplosive, T>) {
            explosive->TickSound = platform::SoundEvent(kTick);
            explosive->StartSound = platform::SoundEvent(kStart);
            explosive->SecondarySound = platform::SoundEvent(kSecondary);
            explosive->CountdownParameter = platform::SoundRtpc(kCountdown);
        }
        return explosive;
    }

    // A layer other than 0 puts the receiver outside the default masks, so it is neither gathered
    // nor seen until a test widens them.
    platform::Ref<RecordingBlastReceiver> MakeReceiver(const std::string& name, const platform::Vector3& position,
                                                       int layer = 0) {
        auto object = MakeObject(name);
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        object->AddComponent<platform::BoxCollider>();
        return object->AddComponent<RecordingBlastReceiver>();
    }

    // A wall has no receiver, so it can only stand in the way. The size is the full extent around
    // the position: 0.2 deep at z 1.5 covers z 1.4 to 1.6.
    static platform::Ref<platform::BoxCollider> MakeWall(const platform::Vector3& position,
                                                         const platform::Vector3& size, int layer = 0) {
        auto object = platform::GameObject::Create("Wall");
        object->SetLayer(layer);
        object->transform()->SetPosition(position);
        auto box = object->AddComponent<platform::BoxCollider>();
        box->SetSize(size);
        return box;
    }
};

}  // namespace corvane::testing
