/*
 * Checks which clips an audio feedback plays as a menu page is opened and closed, and that it
 * needs an AudioSource only once a flag asks for sound. The page is driven through menu requests
 * followed by ticks, and the source's list of one-shots gives the clips in playing order.
 */
#include "frontend/feedback/MenuAudioFeedback.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class MenuAudioFeedbackTest : public MenuFixture {
protected:
    Ref<Menu> menu = MakeMenu("Options");
    Ref<MenuPage> page = MakePage(menu);
    Ref<MenuAudioFeedback> feedback = page->gameObject()->AddComponent<MenuAudioFeedback>();
};

TEST_F(MenuAudioFeedbackTest, EachFlaggedNotificationPlaysItsClipOnce) {
    auto source = page->gameObject()->AddComponent<AudioSource>();
    feedback->PlayOnOpened = true;
    feedback->OpenedClip = AudioClip::Create("Open");
    feedback->PlayOnActivated = false;  // its clip is set but must stay silent
    feedback->ActivatedClip = AudioClip::Create("Activate");
    feedback->PlayOnDeactivated = true;
    feedback->DeactivatedClip = AudioClip::Create("Deactivate");
    feedback->PlayOnClosed = true;
    feedback->ClosedClip = AudioClip::Create("Close");
    Tick();

    menu->Open();
    Tick();
    menu->Close();
    Tick();

    std::vector<std::string> played;
    for (const Ref<AudioClip>& clip : source->PlayedOneShots()) {
        played.push_back(clip->name());
    }
    // Closing an active page deactivates it first, so Deactivate precedes Close; the start state
    // at the first tick adds no clip.
    EXPECT_EQ(played, (std::vector<std::string>{"Open", "Deactivate", "Close"}));
}

TEST_F(MenuAudioFeedbackTest, WithEveryFlagClearItNeedsNoAudioSource) {
    Tick();
    menu->Open();
    Tick();
    menu->Close();
    Tick();
    EXPECT_EQ(log().Count(LogType::Exception), 0);

    // Called directly so that the missing source reaches the test as an exception; during a page's
    // notification it would be logged instead.
    feedback->PlayOnClosed = true;
    EXPECT_THROW(feedback->OnMenuClosed(), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
