#include "frontend/pause/PausePage.h"

#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;
using Names = std::vector<std::string>;

class PausePageTest : public PauseFixture {
protected:
    PausePageTest() {
        SoundBank::RegisterEvent("Pause_Show", 100);
        SoundBank::RegisterEvent("Pause_Hide", 100);
        pausePage = MakeComponent<PausePage>("Pause Page");
        pausePage->ShowSound = SoundEvent("Pause_Show");
        pausePage->HideSound = SoundEvent("Pause_Hide");
    }

    Ref<PausePage> pausePage;
};

TEST_F(PausePageTest, ShowFreezesAndHideRestoresTheTimeScaleAndTheGameplayInputWithTheirSounds) {
    Time::SetTimeScale(0.25f);
    pausePage->OnMenuOpened();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(GameplayInputEnabled());
    pausePage->OnMenuClosed();
    EXPECT_EQ(Time::timeScale(), 0.25f);
    EXPECT_TRUE(GameplayInputEnabled());
    EXPECT_EQ(SoundTestView::PostedOn(pausePage->gameObject()), (Names{"Pause_Show", "Pause_Hide"}));
}

TEST_F(PausePageTest, ASecondShowBeforeTheHideKeepsTheTimeScaleOfTheFirst) {
    // A pause handler under two nested pages hears both openings; the game must not stay frozen after them.
    struct Case {
        bool forceNormalTime;
        float restored;
    };
    for (const Case c : {Case{false, 0.25f}, Case{true, 1.0f}}) {
        SCOPED_TRACE(c.forceNormalTime);
        pausePage->ForceNormalTimeOnHide = c.forceNormalTime;
        Time::SetTimeScale(0.25f);
        pausePage->OnMenuOpened();
        pausePage->OnMenuOpened();
        pausePage->OnMenuClosed();
        EXPECT_EQ(Time::timeScale(), c.restored);
        // Shown again after the hide: the time scale of now is saved.
        Time::SetTimeScale(0.5f);
        pausePage->OnMenuOpened();
        pausePage->OnMenuClosed();
        EXPECT_EQ(Time::timeScale(), c.forceNormalTime ? 1.0f : 0.5f);
    }
}

TEST_F(PausePageTest, AMissingSoundFailsAfterTheTimeAndInputChanges) {
    pausePage->ShowSound = SoundEvent();
    pausePage->HideSound = SoundEvent();
    EXPECT_THROW(pausePage->OnMenuOpened(), NullReferenceError);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(GameplayInputEnabled());
    EXPECT_THROW(pausePage->OnMenuClosed(), NullReferenceError);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameplayInputEnabled());
}

}  // namespace
}  // namespace corvane::testing
