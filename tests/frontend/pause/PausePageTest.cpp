/*
 * Calls PausePage's open and close handlers directly, without a menu stack, and checks the time
 * scale, the gameplay input and the posted sounds. Opening saves the current time scale, sets it
 * to 0 and turns gameplay input off; closing puts the saved scale back, or 1 with
 * ForceNormalTimeOnHide, and turns the input on. The time scale is static state, so tests set
 * values such as 0.25 first to tell a restored scale from the normal 1.
 */
#include "frontend/pause/PausePage.h"

#include <gtest/gtest.h>

#include "foundation/input/InputService.h"
#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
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
    // Comparing the whole list also catches a sound posted twice or in the wrong order.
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
        // Set in each round, because the previous one leaves 0.5 or 1 behind.
        Time::SetTimeScale(0.25f);
        pausePage->OnMenuOpened();
        // The first opening saved 0.25 and set the scale to 0. Saving again here would store that
        // 0, and the close would then leave the game frozen. One close is enough to end both
        // openings.
        pausePage->OnMenuOpened();
        pausePage->OnMenuClosed();
        EXPECT_EQ(Time::timeScale(), c.restored);
        // Shown again after the hide: the time scale of now is saved.
        Time::SetTimeScale(0.5f);
        pausePage->OnMenuOpened();
        pausePage->OnMenuClosed();
        // The 0.5 set after the first hide must win over the 0.25 saved earlier, so a hide has to
        // end the use of its saved value.
        EXPECT_EQ(Time::timeScale(), c.forceNormalTime ? 1.0f : 0.5f);
    }
}

TEST_F(PausePageTest, AMissingSoundFailsAfterTheTimeAndInputChanges) {
    pausePage->ShowSound = SoundEvent();
    pausePage->HideSound = SoundEvent();
    // An empty sound event throws, but only after the freeze has been made. The close likewise
    // restores the scale and the input before its own sound throws, so a missing sound cannot
    // leave the game stuck.
    EXPECT_THROW(pausePage->OnMenuOpened(), NullReferenceError);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(GameplayInputEnabled());
    EXPECT_THROW(pausePage->OnMenuClosed(), NullReferenceError);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameplayInputEnabled());
}

// A page whose scene leaves while its menu is open never hears the close: the time scale and the input must
// come back when the page goes, and only once.
TEST_F(PausePageTest, DisabledOrDestroyedWhileShownItGivesTimeAndInputBackExactlyOnce) {
    enum class Gone { ComponentDisabled, ObjectDeactivated, Destroyed };
    for (const Gone gone : {Gone::ComponentDisabled, Gone::ObjectDeactivated, Gone::Destroyed}) {
        for (const bool forceNormalTime : {false, true}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(gone) << " force " << forceNormalTime);
            // Each of the six combinations gets a page of its own, since a destroyed one cannot be
            // used again.
            auto page = MakeComponent<PausePage>("Death Page");
            page->ForceNormalTimeOnHide = forceNormalTime;
            page->ShowSound = SoundEvent("Pause_Show");
            page->HideSound = SoundEvent("Pause_Hide");
            Time::SetTimeScale(0.25f);
            page->OnMenuOpened();
            switch (gone) {
                case Gone::ComponentDisabled:
                    page->SetEnabled(false);
                    break;
                case Gone::ObjectDeactivated:
                    page->gameObject()->SetActive(false);
                    break;
                case Gone::Destroyed:
                    Object::Destroy(page->gameObject());
                    // Destroy needs a frame to take effect, while the other two ways out act at
                    // once.
                    Tick();
                    break;
            }
            EXPECT_EQ(Time::timeScale(), forceNormalTime ? 1.0f : 0.25f);
            EXPECT_TRUE(GameplayInputEnabled());

            // What others set afterwards stays: neither a second disable nor the late close gives back again.
            Time::SetTimeScale(0.5f);
            // Both values differ from what the page would give back: 0.5 is neither 0.25 nor 1,
            // and the input is off instead of on. A second restore would therefore show.
            InputService::SetGameplayInputEnabled(false);
            // The reference tests false once its page is destroyed. For the other two, enabling
            // the component and activating the object first makes the following disable a real
            // change.
            if (page) {
                page->SetEnabled(true);
                page->gameObject()->SetActive(true);
                page->SetEnabled(false);
                page->OnMenuClosed();
            }
            EXPECT_EQ(Time::timeScale(), 0.5f);
            EXPECT_FALSE(GameplayInputEnabled());
            // Turns the shared input switch back on for the next combination.
            InputService::SetGameplayInputEnabled(true);
        }
    }
}

}  // namespace
}  // namespace corvane::testing
