/*
 * Checks at which moment a trigger sets its sound switch, depending on its mode: on awake, on
 * start, when its coroutine runs, on trigger entry, or not at all. Each trigger is configured
 * while inactive and then activated, and the result is read back from the audio host's object,
 * where the switch lands. Frames are ticked by hand, so the tests can tell the frame before the
 * switch from the frame that sets it.
 */
#include "presentation/audio/AudioSwitchTrigger.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/audio/AudioHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/sound/SoundTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Mode = AudioSwitchTrigger::SwitchMode;

class AudioSwitchTriggerTest : public EngineFixture {
protected:
    AudioSwitchTriggerTest() { host = MakeComponent<AudioHost>("Audio"); }

    Ref<AudioSwitchTrigger> MakeTrigger(Mode mode, const std::string& group = "Music") {
        auto object = MakeObject("Music Switch");
        // Activation wakes the trigger, and in the OnAwake mode that already sets the switch, so
        // mode and switch have to be assigned first.
        object->SetActive(false);
        auto made = object->AddComponent<AudioSwitchTrigger>();
        made->Mode = mode;
        made->Switch = SoundSwitch(group, "Tense");
        object->SetActive(true);
        return made;
    }

    std::optional<std::string> Music() const { return SoundTestView::Switch("Music", host->gameObject()); }

    Ref<AudioHost> host;
};

TEST_F(AudioSwitchTriggerTest, TheRunModeSetsTheSwitchOneFrameIntoTheNodesAction) {
    auto trigger = MakeTrigger(Mode::OnRun);
    trigger->Delay = 0.25f;
    trigger->StartCoroutine(trigger->Activate());
    // The delay is 16 frames; the action's first frame follows.
    Tick(16);
    EXPECT_FALSE(Music());
    Tick();
    EXPECT_EQ(Music(), "Tense");
}

TEST_F(AudioSwitchTriggerTest, TheRunModeAfterALongFrameStillWaitsItsActionsFrame) {
    auto trigger = MakeTrigger(Mode::OnRun);
    trigger->Delay = 0.25f;
    trigger->StartCoroutine(trigger->Activate());
    // One second covers the 0.25 s delay four times over, yet the surplus is not passed on: the
    // action still needs the next frame.
    Tick(1, 1.0f);
    EXPECT_FALSE(Music());
    Tick();
    EXPECT_EQ(Music(), "Tense");
}

TEST_F(AudioSwitchTriggerTest, EachOtherModeSetsTheSwitchOnlyInItsOwnCallback) {
    struct Case {
        Mode mode;
        // Whether the switch is expected to be set after each stage. Nothing clears it, so a row
        // that turns true stays true.
        bool afterAwake, afterStart, afterRun, afterEntry;
    };
    for (const Case& c :
         {Case{Mode::Never, false, false, false, false}, Case{Mode::OnAwake, true, true, true, true},
          Case{Mode::OnStart, false, true, true, true}, Case{Mode::OnTriggerEnter, false, false, false, true}}) {
        // A switch group of its own for each case.
        const std::string group = "Music" + std::to_string(static_cast<int>(c.mode));
        // All cases share one host, so with a common group a switch set by an earlier case would
        // still read as set here.
        SCOPED_TRACE(group);
        auto trigger = MakeTrigger(c.mode, group);
        const auto isSet = [&] { return SoundTestView::Switch(group, host->gameObject()).has_value(); };
        EXPECT_EQ(isSet(), c.afterAwake);
        Tick();
        EXPECT_EQ(isSet(), c.afterStart);
        // Running the coroutine must change nothing in these modes, which is why afterRun equals
        // afterStart in all four rows.
        trigger->StartCoroutine(trigger->Activate());
        Tick(3);
        EXPECT_EQ(isSet(), c.afterRun);
        auto other = MakeObject("Other")->AddComponent<BoxCollider>();
        trigger->OnTriggerEnter(*other);
        EXPECT_EQ(isSet(), c.afterEntry);
    }
}

}  // namespace
}  // namespace corvane::testing
