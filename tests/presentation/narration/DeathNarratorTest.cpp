/*
 * Raises death events and checks which voice line starts, if any. The narrator's mode selects one
 * of three tables, and the table maps the cause of death to a line, which starts without a frame
 * passing. The fixture records line starts through the player's event, so their order can be read
 * from the recorded names. Failures are checked in two ways: by direct calls, where the exception
 * reaches the test, and through the event, where it is logged.
 */
#include "presentation/narration/DeathNarrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"
#include "player/health/PlayerHealth.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DeathNarratorTest : public EngineFixture {
protected:
    DeathNarratorTest() {
        MakeNarrator({{"VO_Killed", 5000},
                      {"VO_Blown", 5000},
                      {"VO_Seen", 5000},
                      {"VO_Second", 5000},
                      {"VO_Third", 5000},
                      {"VO_Talk", 5000}});
        narrator = MakeComponent<DeathNarrator>("Death Narrator");
        // Keys and values are matched by index, so Explosion, the second key, finds VO_Blown. The
        // other two tables hold Killed alone, which lets one cause tell the tables apart.
        narrator->FirstTable =
            DeathCauseVoiceTable({DeathCause::Killed, DeathCause::Explosion, DeathCause::Sensor},
                                 {SoundEvent("VO_Killed"), SoundEvent("VO_Blown"), SoundEvent("VO_Seen")});
        narrator->SecondTable = DeathCauseVoiceTable({DeathCause::Killed}, {SoundEvent("VO_Second")});
        narrator->ThirdTable = DeathCauseVoiceTable({DeathCause::Killed}, {SoundEvent("VO_Third")});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& call : started.Calls()) {
            lines.push_back(std::get<0>(call));
        }
        return lines;
    }

    Ref<DeathNarrator> narrator;
    EventRecorder<std::string> started{VoiceLinePlayer::LineStarted};
};

TEST_F(DeathNarratorTest, EachModePlaysItsTablesLineForTheCauseAtOnce) {
    struct Case {
        int mode;
        DeathCause cause;
        const char* line;  // nullptr: nothing
    };
    // Mode 0 stays silent for a cause that all three tables contain; the other silent rows have a
    // mode with a table but no entry for the cause.
    const Case cases[] = {
        {0, DeathCause::Killed, nullptr},       {1, DeathCause::Killed, "VO_Killed"},
        {1, DeathCause::Explosion, "VO_Blown"}, {1, DeathCause::Sensor, "VO_Seen"},
        {1, DeathCause::Unspecified, nullptr},  {1, DeathCause::Other, nullptr},
        {2, DeathCause::Killed, "VO_Second"},   {2, DeathCause::Sensor, nullptr},
        {3, DeathCause::Killed, "VO_Third"},
    };
    for (const Case& c : cases) {
        // Cleared per case, because the recorder keeps the starts from earlier ones.
        started.Clear();
        narrator->Mode = c.mode;
        PlayerHealth::Died.Raise(c.cause);
        if (c.line == nullptr) {
            EXPECT_TRUE(Lines().empty()) << "mode " << c.mode << " cause " << static_cast<int>(c.cause);
        } else {
            EXPECT_EQ(Lines(), std::vector<std::string>{c.line})
                << "mode " << c.mode << " cause " << static_cast<int>(c.cause);
        }
    }
}

TEST_F(DeathNarratorTest, TheDeathLineCutsOffTheCurrentLineAndAMissingEntryLeavesItPlaying) {
    const SoundEvent talk("VO_Talk");
    VoiceLinePlayer::Play(&talk);
    // The second table has no entry for Explosion, so the first death must leave the talk line
    // running; Killed has one and starts at once.
    narrator->Mode = 2;
    PlayerHealth::Died.Raise(DeathCause::Explosion);
    EXPECT_TRUE(VoiceLinePlayer::IsPlaying());
    EXPECT_EQ(Lines(), std::vector<std::string>{"VO_Talk"});
    PlayerHealth::Died.Raise(DeathCause::Killed);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"VO_Talk", "VO_Second"}));
}

TEST_F(DeathNarratorTest, ABadModeOrAMissingTableFailsAndADisabledNarratorIsSilent) {
    narrator->Mode = 4;
    EXPECT_THROW(narrator->OnDied(DeathCause::Killed), ArgumentOutOfRangeError);
    narrator->Mode = -1;
    EXPECT_THROW(narrator->OnDied(DeathCause::Killed), ArgumentOutOfRangeError);
    narrator->Mode = 3;
    // Without its table, mode 3 fails even though the mode number itself is valid.
    narrator->ThirdTable.reset();
    EXPECT_THROW(narrator->OnDied(DeathCause::Killed), NullReferenceError);

    // Mode 1 has a line for Killed, so the silence comes from the narrator being disabled.
    narrator->Mode = 1;
    narrator->SetEnabled(false);
    PlayerHealth::Died.Raise(DeathCause::Killed);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(DeathNarratorTest, AFailingNarratorIsLoggedAndTheDeathHandlersAfterItStillRun) {
    narrator->Mode = 4;
    std::vector<DeathCause> after;
    // Subscribed after the narrator, so it shows whether the raise carries on past the narrator's
    // exception.
    const Subscription later = PlayerHealth::Died.Subscribe([&](DeathCause cause) { after.push_back(cause); });
    PlayerHealth::Died.Raise(DeathCause::Sensor);
    EXPECT_EQ(after, std::vector<DeathCause>{DeathCause::Sensor});
    ASSERT_EQ(log().Count(LogType::Exception), 1);
    EXPECT_EQ(log().Entries().back().contextInstanceId, narrator->GetInstanceID());
}

TEST_F(DeathNarratorTest, AValueArrayShorterThanTheKeysFailsOnlyForAMatchBeyondIt) {
    // Two keys but one value: Killed is at index 0 and plays, Sensor matches at index 1 and runs
    // past the values, and Explosion matches no key, so no value is read.
    const DeathCauseVoiceTable table({DeathCause::Killed, DeathCause::Sensor}, {SoundEvent("VO_Killed")});
    DeathNarrator::PlayCause(table, DeathCause::Killed);
    EXPECT_THROW(DeathNarrator::PlayCause(table, DeathCause::Sensor), IndexOutOfRangeError);
    DeathNarrator::PlayCause(table, DeathCause::Explosion);
    EXPECT_EQ(Lines(), std::vector<std::string>{"VO_Killed"});
}

}  // namespace
}  // namespace corvane::testing
