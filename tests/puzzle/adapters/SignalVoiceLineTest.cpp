/*
 * Checks an adapter that plays a voice line and activates a list of objects when it receives true.
 * The played flag links the tests: it is set once a valid line has played and blocks later
 * signals, while an invalid event leaves it clear. The line starts before the objects are
 * activated, so listeners to the line run in the middle of Receive. Posted sound events and the
 * objects' active state serve as the evidence.
 */
#include "puzzle/adapters/SignalVoiceLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Names = std::vector<std::string>;

class SignalVoiceLineTest : public EngineFixture {
protected:
    SignalVoiceLineTest() {
        MakeNarrator({{"VO_Hint", 100}});
        for (const char* name : {"DoorA", "DoorB"}) {
            auto object = MakeObject(name);
            // Both objects start inactive, so finding them active shows that the adapter did it.
            object->SetActive(false);
            objects.push_back(object);
        }
        adapter = MakeComponent<SignalVoiceLine>("Adapter");
        adapter->activateOnPlay = objects;
        adapter->voiceEvent = SoundEvent("VO_Hint");
    }

    bool AllActive() const {
        for (const auto& object : objects) {
            if (!object->activeSelf()) {
                return false;
            }
        }
        return true;
    }
    void DeactivateAll() {
        for (const auto& object : objects) {
            object->SetActive(false);
        }
    }

    std::vector<Ref<GameObject>> objects;
    Ref<SignalVoiceLine> adapter;
};

TEST_F(SignalVoiceLineTest, TheFirstTruePlaysTheLineAndActivatesTheObjectsOnce) {
    adapter->Receive(false);
    EXPECT_EQ(PostedEvents(), Names{});
    EXPECT_FALSE(AllActive());

    adapter->Receive(true);
    EXPECT_EQ(PostedEvents(), Names{"VO_Hint"});
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_TRUE(adapter->played());
    EXPECT_TRUE(AllActive());

    // The objects are switched off again so that a second activation would be visible; the false
    // in between shows that a new rising edge does not rearm the adapter.
    DeactivateAll();
    adapter->Receive(false);
    adapter->Receive(true);
    EXPECT_EQ(PostedEvents(), Names{"VO_Hint"});
    EXPECT_FALSE(objects[0]->activeSelf());
    EXPECT_FALSE(objects[1]->activeSelf());
}

TEST_F(SignalVoiceLineTest, AnInvalidEventPlaysNothingAndEveryTrueActivatesAgain) {
    // A default-constructed event is invalid, so nothing is posted and played stays false. With
    // the flag clear, every true activates the objects again.
    adapter->voiceEvent = SoundEvent();
    adapter->Receive(true);
    EXPECT_TRUE(AllActive());

    DeactivateAll();
    adapter->Receive(true);
    EXPECT_TRUE(AllActive());
    EXPECT_FALSE(adapter->played());
    EXPECT_EQ(PostedEvents(), Names{});
}

TEST_F(SignalVoiceLineTest, AnEmptySlotFailsAfterTheLineAndTheObjectsBeforeIt) {
    // The empty slot sits between the two objects: the first is activated, the error stops the
    // loop, and the second stays inactive. The line has already been posted by then.
    adapter->activateOnPlay = {objects[0], Ref<GameObject>(), objects[1]};
    EXPECT_THROW(adapter->Receive(true), NullReferenceError);
    EXPECT_EQ(PostedEvents(), Names{"VO_Hint"});
    EXPECT_TRUE(objects[0]->activeSelf());
    EXPECT_FALSE(objects[1]->activeSelf());
}

TEST_F(SignalVoiceLineTest, ActivatesTheObjectsEvenWhenTheLineStartDestroysTheAdapter) {
    // The listener destroys the adapter while its Receive is still running. Receive must therefore
    // have what it needs for the objects before it starts the line, because its own component may
    // be gone afterwards.
    VoiceLinePlayer::LineStarted.Add(this, [this](const std::string&) { DestroyImmediate(adapter->gameObject()); });
    adapter->Receive(true);
    // The event is static and outlives this test, so a listener that captures the fixture must be
    // removed here.
    VoiceLinePlayer::LineStarted.Remove(this);
    EXPECT_FALSE(adapter);
    EXPECT_TRUE(AllActive());
}

TEST_F(SignalVoiceLineTest, ACopyOfAPlayedAdapterPlaysItsLineAgain) {
    adapter->Receive(true);
    auto copy = Instantiate(adapter);
    EXPECT_FALSE(copy->played());
    copy->Receive(true);
    // The first post comes from the original and the second from the copy, whose played flag
    // starts clear. The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(PostedEvents(), (Names{"VO_Hint", "VO_Hint"}));
}

}  // namespace
}  // namespace corvane::testing
