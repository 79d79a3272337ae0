/*
 * Raises spawn, signal and zone events at voice line triggers and counts the lines that start. A
 * trigger marks itself as played when it accepts an event, then waits out its delay over frames
 * before the line starts, so later events are ignored even during the wait. Triggers are
 * configured on inactive objects because they need their source when they are enabled. The zone
 * tests add the saved intro flag, which is written when the wait begins and outlives the trigger.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/save/SaveManager.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "presentation/narration/EventVoiceLineTrigger.h"
#include "presentation/narration/SignalVoiceLineTrigger.h"
#include "presentation/narration/ZoneVoiceLineTrigger.h"
#include "puzzle/signals/SignalSource.h"
#include "puzzle/zones/EnterZone.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SoundSupport.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using namespace platform;

class VoiceLineTriggerTest : public EngineFixture {
protected:
    VoiceLineTriggerTest() { MakeNarrator({{"VO_Intro", 1000}, {"VO_Other", 1000}}); }

    int Lines() const { return static_cast<int>(started.Count()); }

    Ref<EventVoiceLineTrigger> MakeEventTrigger(float delay) {
        // Each call makes a new source and overwrites the member, so raising it later reaches the
        // newest trigger and not the earlier ones.
        source = MakeComponent<GhostCopyEffect>("Ghost Source");
        auto object = MakeObject("Event Trigger");
        object->SetActive(false);
        auto trigger = object->AddComponent<EventVoiceLineTrigger>();
        trigger->Source = source;
        trigger->VoiceEvent = SoundEvent("VO_Intro");
        trigger->Delay = delay;
        object->SetActive(true);
        return trigger;
    }

    Ref<ZoneVoiceLineTrigger> MakeZoneTrigger(float delay, bool ignoreHeard = false) {
        if (!zone) {
            zone = MakeComponent<EnterZone>("Zone");
        }
        auto object = MakeObject("Zone Trigger");
        object->SetActive(false);
        auto trigger = object->AddComponent<ZoneVoiceLineTrigger>();
        trigger->Zone = zone;
        trigger->VoiceEvent = SoundEvent("VO_Intro");
        trigger->Delay = delay;
        trigger->IgnoreHeardFlag = ignoreHeard;
        object->SetActive(true);
        return trigger;
    }

    // The flag as a fresh load of the save file reads it.
    static bool SavedFlag() {
        // Loading again replaces what is in memory, so a flag that was set but not written would
        // read as unset.
        SaveManager::LoadOrCreate();
        return SaveManager::Instance()->IntroNarrationPlayed();
    }

    Ref<GhostCopyEffect> source;
    Ref<EnterZone> zone;
    EventRecorder<std::string> started{VoiceLinePlayer::LineStarted};
};

TEST_F(VoiceLineTriggerTest, TheFirstSpawnPlaysTheLineAfterTheDelayAndLaterOnesNothing) {
    auto trigger = MakeEventTrigger(0.25f);
    source->Spawned.Raise();
    EXPECT_TRUE(trigger->HasPlayed()) << "marked when the wait begins";
    source->Spawned.Raise();
    // Stops one frame short of the delay, so the next tick is the one that starts the line. The
    // second raise did not restart the wait.
    TickSeconds(0.25f - kFrame);
    EXPECT_EQ(Lines(), 0);
    Tick();
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(std::get<0>(started.Last()), "VO_Intro");
    source->Spawned.Raise();
    TickSeconds(1.0f);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(VoiceLineTriggerTest, ALongFrameOrAStartInsideUpdateStillPlaysTheLineOnce) {
    auto trigger = MakeEventTrigger(0.25f);
    source->Spawned.Raise();
    Tick(1, 0.1f);  // several fixed steps' worth, short of the delay
    EXPECT_EQ(Lines(), 0);
    Tick(1, 0.2f);
    EXPECT_EQ(Lines(), 1);

    auto second = MakeEventTrigger(0.0f);
    auto runner = MakeComponent<UpdateHook>("Runner");
    // Raised in every update, but the trigger takes only the first. That one arrives during the
    // first frame, so its wait ends in the second.
    runner->action = [this] { source->Spawned.Raise(); };
    Tick();
    EXPECT_EQ(Lines(), 1) << "a zero wait still costs a frame";
    Tick();
    EXPECT_EQ(Lines(), 2);
}

TEST_F(VoiceLineTriggerTest, ADisabledTriggerIgnoresItsSourceAndReenablingDoesNotRearmIt) {
    auto trigger = MakeEventTrigger(0.0f);
    trigger->SetEnabled(false);
    source->Spawned.Raise();
    Tick(2);
    EXPECT_EQ(Lines(), 0);
    EXPECT_FALSE(trigger->HasPlayed());

    trigger->SetEnabled(true);
    source->Spawned.Raise();
    Tick(2);
    // Switching the trigger off and on keeps its played mark, so the next spawn adds no line.
    trigger->SetEnabled(false);
    trigger->SetEnabled(true);
    source->Spawned.Raise();
    Tick(2);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(VoiceLineTriggerTest, ACopiedTriggerIsArmedAndListensOnItsOwn) {
    auto trigger = MakeEventTrigger(0.0f);
    source->Spawned.Raise();
    Tick(2);
    // The copy listens to the same source but does not inherit the played mark. The next spawn
    // therefore adds one line, from the copy, since the original is spent.
    auto copy = Instantiate(trigger->gameObject())->GetComponent<EventVoiceLineTrigger>();
    EXPECT_FALSE(copy->HasPlayed());
    source->Spawned.Raise();
    Tick(2);
    EXPECT_EQ(Lines(), 2);
    Destroy(copy->gameObject());
    // Destroy takes effect at the end of the frame, so a tick has to pass before the copy is gone.
    Tick();
    source->Spawned.Raise();  // the destroyed copy's subscription ended with it
    Tick(2);
    EXPECT_EQ(Lines(), 2);
}

TEST_F(VoiceLineTriggerTest, EnablingWithoutASourceOrZoneIsANullReference) {
    auto object = MakeObject("Empty");
    object->SetActive(false);
    object->AddComponent<SignalVoiceLineTrigger>();
    object->AddComponent<ZoneVoiceLineTrigger>();
    object->SetActive(true);
    // An exception thrown while a component is being enabled is logged and does not reach the
    // test, so the two components without a source or zone add one entry each.
    EXPECT_EQ(log().Count(LogType::Exception), 2);
    EXPECT_TRUE(log().Contains(LogType::Exception, "NullReference"));
}

TEST_F(VoiceLineTriggerTest, OnlyTheFirstTurnOnOfTheSignalCounts) {
    auto signal = MakeComponent<SignalSource>("Signal");
    auto object = MakeObject("Signal Trigger");
    object->SetActive(false);
    auto trigger = object->AddComponent<SignalVoiceLineTrigger>();
    trigger->Source = signal;
    trigger->VoiceEvent = SoundEvent("VO_Other");
    trigger->Delay = 0.125f;
    object->SetActive(true);

    signal->SetState(true);
    signal->SetState(false);
    signal->SetState(true);
    Tick(1, 0.5f);
    EXPECT_EQ(Lines(), 1);
    EXPECT_EQ(std::get<0>(started.Last()), "VO_Other");

    auto fresh = Instantiate(object)->GetComponent<SignalVoiceLineTrigger>();
    // The copy is made while the signal is on, so turning it off is the only change it sees.
    signal->SetState(false);
    Tick(1, 0.5f);
    EXPECT_FALSE(fresh->HasPlayed()) << "turning off never counts";
}

TEST_F(VoiceLineTriggerTest, AnyZoneStartsTheIntroOnceAndTheSaveRemembersItBeforeTheWait) {
    SaveManager::LoadOrCreate();
    auto trigger = MakeZoneTrigger(0.5f);
    zone->Triggered.Raise();  // its own zone raises both events
    EnterZone::ZoneTriggered.Raise();
    EXPECT_TRUE(SaveManager::Instance()->IntroNarrationPlayed());
    EXPECT_TRUE(SavedFlag()) << "written at once";
    EnterZone::ZoneTriggered.Raise();
    TickSeconds(0.5f);
    EXPECT_EQ(Lines(), 1);
}

TEST_F(VoiceLineTriggerTest, AHeardIntroStaysSilentUnlessTheTriggerIgnoresTheFlagOncePerLoad) {
    SaveManager::LoadOrCreate();
    // The flag is set before the triggers exist, so one finds the intro already heard; the other
    // plays in spite of it, once over three raises.
    SaveManager::Instance()->SetIntroNarrationPlayed(true);
    auto silent = MakeZoneTrigger(0.0f);
    auto speaking = MakeZoneTrigger(0.0f, true);
    zone->Triggered.Raise();
    EnterZone::ZoneTriggered.Raise();
    EnterZone::ZoneTriggered.Raise();  // another zone
    Tick(2);
    EXPECT_FALSE(silent->HasPlayed());
    EXPECT_TRUE(speaking->HasPlayed());
    EXPECT_EQ(Lines(), 1);
}

TEST_F(VoiceLineTriggerTest, ASceneChangeDuringTheWaitLosesTheLineButItCountsAsHeard) {
    SaveManager::LoadOrCreate();
    auto trigger = MakeZoneTrigger(0.5f);
    EnterZone::ZoneTriggered.Raise();
    Tick(4);
    // Destroying the trigger stands in for the scene change and ends its wait. The flag was saved
    // at the start of that wait and stays set.
    Destroy(trigger->gameObject());
    TickSeconds(1.0f);
    EXPECT_EQ(Lines(), 0);
    EXPECT_TRUE(SavedFlag());
}

TEST_F(VoiceLineTriggerTest, WithoutASaveTheIntroPlaysOnceAndNothingIsWritten) {
    ASSERT_FALSE(SaveManager::Instance());
    auto trigger = MakeZoneTrigger(0.0f);
    // With no save to hold the flag, the trigger's own played mark is what stops the second and
    // third raise.
    EnterZone::ZoneTriggered.Raise();
    EnterZone::ZoneTriggered.Raise();
    Tick(2);
    EnterZone::ZoneTriggered.Raise();
    Tick(2);
    EXPECT_EQ(Lines(), 1);
    EXPECT_FALSE(std::filesystem::exists(SaveManager::FilePath()));
}

}  // namespace
}  // namespace corvane::testing
