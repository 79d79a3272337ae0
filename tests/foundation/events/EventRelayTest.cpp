/*
 * Checks a component that forwards each kind of call to an event of its own, passing the argument
 * along. The events exist from the start but have no listeners, and relaying then does nothing.
 * The last test links a text event to a particle reaction, so a relayed string travels through the
 * listener and the key table to a particle system.
 */
#include "foundation/events/EventRelay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/ParticleReactions.h"
#include "platform/core/Errors.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class EventRelayTest : public EngineFixture {
protected:
    Ref<EventRelay> relay = MakeComponent<EventRelay>("Relay");
};

TEST_F(EventRelayTest, RelayingWithNothingWiredDoesNothing) {
    relay->Relay();
    relay->RelayFloat(1.5f);
    relay->RelayInt(2);
    relay->RelayString("spark");
    relay->RelayObject(relay);
    relay->RelayAnimationEvent(AnimationEvent{});
    EXPECT_EQ(log().Count(LogType::Warning) + log().Count(LogType::Error), 0);
}

TEST_F(EventRelayTest, EachRelayPassesItsArgumentToItsOwnEvent) {
    std::vector<std::string> calls;
    // All listeners write to one list, so it shows the order of the calls as well as their
    // arguments. Six relays must give six entries: an extra one would mean that a relay reached a
    // foreign event.
    relay->event.AddListener(&calls, [&] { calls.push_back("none"); });
    relay->floatEvent.AddListener(&calls, [&](float v) { calls.push_back("float " + std::to_string(v)); });
    relay->intEvent.AddListener(&calls, [&](int v) { calls.push_back("int " + std::to_string(v)); });
    relay->stringEvent.AddListener(&calls, [&](std::string v) { calls.push_back("string " + v); });
    relay->objectEvent.AddListener(&calls, [&](Ref<Object> v) { calls.push_back("object " + v->name()); });
    relay->animationEventEvent.AddListener(
        &calls, [&](AnimationEvent v) { calls.push_back("animation " + v.functionName + " " + v.stringParameter); });

    relay->RelayInt(7);
    relay->Relay();
    relay->RelayFloat(0.5f);
    relay->RelayString("spark");
    relay->RelayObject(relay->gameObject());
    AnimationEvent clipEvent;
    clipEvent.functionName = "RelayAnimationEvent";
    clipEvent.stringParameter = "step";
    relay->RelayAnimationEvent(clipEvent);

    // std::to_string prints a float with six decimals, hence 0.500000.
    EXPECT_EQ(calls, (std::vector<std::string>{"int 7", "none", "float 0.500000", "string spark", "object Relay",
                                               "animation RelayAnimationEvent step"}));
}

TEST_F(EventRelayTest, UnassignedEventIsANullReference) {
    // A default-constructed event is unassigned, which differs from an assigned event without
    // listeners: relaying to it raises an error. The other events are not affected.
    relay->floatEvent = EventRelay::FloatEvent();
    EXPECT_THROW(relay->RelayFloat(1.0f), NullReferenceError);
    relay->Relay();  // the others still relay
}

TEST_F(EventRelayTest, TextEventCanDriveANamedParticleReaction) {
    auto sparks = MakeComponent<ParticleSystem>("Sparks");
    auto reaction = MakeComponent<NamedParticleReaction>("Reaction");
    reaction->reactionTable = NamedParticleReaction::Table({"sparks"}, {sparks});
    relay->stringEvent.AddPersistentListener<NamedParticleReaction>(
        reaction, [](NamedParticleReaction& target, std::string key) { target.React(key); });
    // Stopped and cleared first, so that the playing state at the end can only come from the
    // relayed key. The play count is compared with a baseline because it need not be zero here.
    sparks->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    const int before = sparks->playCount();

    relay->RelayString("Sparks");  // keys are ordinal
    EXPECT_EQ(sparks->playCount(), before);
    relay->RelayString("sparks");
    EXPECT_EQ(sparks->playCount(), before + 1);
    EXPECT_TRUE(sparks->isPlaying());
}

}  // namespace
}  // namespace corvane::testing
