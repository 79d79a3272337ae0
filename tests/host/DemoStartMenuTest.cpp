/*
 * Drives the demo's menus through the EventSystem as a keyboard or pad would and checks where the
 * selection and the menu stack end up. A test may first write progress with SaveProgress(), then
 * StartAtMainMenu() builds the content, waits for the start scene and stores the current
 * EventSystem. After that Move(), Submit() and Cancel() each send one input and tick once, and
 * WaitForActiveScene() waits for the chosen level to become active.
 */
#include "host/demo/StartMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/save/SaveManager.h"
#include "frontend/menu/MenuStack.h"
#include "frontend/pages/ChapterButton.h"
#include "frontend/pages/ChapterSelectPage.h"
#include "frontend/pages/LevelSelectPage.h"
#include "frontend/pages/MainMenuPage.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "host/demo/StartupScenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/ScriptableObject.h"
#include "platform/system/Application.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DemoStartMenuTest : public EngineFixture {
protected:
    DemoStartMenuTest() { Application::SetPersistentDataPath(dataPath().string()); }

    // A save file with progress, read by the game's first scene.
    static void SaveProgress(int highest) {
        // This instance serves only to write the file. It must run before StartAtMainMenu(), since
        // progress saved after the game has read its file would not decide the first selected
        // button.
        auto save = ScriptableObject::CreateInstance<SaveManager>();
        save->SetHighestUnlockedLevel(highest);
        save->Save();
    }

    // Starts the demo and waits until the main menu is open; `scripted` false takes the scripted player away.
    void StartAtMainMenu(bool scripted) {
        demo::BuildDemoContent(engine());
        TickSeconds(0.5f);
        ASSERT_EQ(SceneManager::GetActiveScene().name(), demo::kStartScene);
        ASSERT_TRUE(MenuStack::IsAnyOpen());
        if (!scripted) {
            // The scripted player is found by its object name among the active scene's roots and
            // switched off, so that its input does not mix with the test's own.
            for (const auto& root : SceneManager::GetActiveScene().GetRootGameObjects()) {
                if (root->name() == "Scripted Menu Input") {
                    root->SetActive(false);
                }
            }
        }
        events = EventSystem::current();
        ASSERT_TRUE(events);
    }

    // Gives a readable word when nothing is selected, so a lost selection shows as a failed
    // comparison and not as a null dereference.
    std::string Selected() const {
        const auto selected = events->currentSelectedGameObject();
        return selected ? selected->name() : std::string("nothing");
    }

    // A null page gives an empty Ref, so a failed page lookup is not dereferenced here.
    static Ref<Menu> MenuOf(const Ref<MenuPage>& page) { return page ? page->Menu : Ref<Menu>(); }

    // Sends one navigation input and lets the menu stack act on it.
    void Move(MoveDirection direction) {
        events->SendMove(direction);
        Tick();
    }
    void Submit() {
        events->SendSubmit();
        Tick();
    }
    void Cancel() {
        events->SendCancel();
        Tick();
    }

    // Ticks until the scene is active, at most `seconds`.
    bool WaitForActiveScene(const std::string& name, float seconds) {
        // Counts game time in steps of kFrame, not real time. The name is checked before the tick,
        // so a scene that is already active returns true without advancing the game.
        for (float waited = 0.0f; waited < seconds; waited += kFrame) {
            if (SceneManager::GetActiveScene().name() == name) {
                return true;
            }
            Tick();
        }
        return false;
    }

    // Set by StartAtMainMenu(); Selected() and the input helpers dereference it, so they can be
    // used only afterwards.
    Ref<EventSystem> events;
};

TEST_F(DemoStartMenuTest, NavigatingFromANewGameThroughTheChaptersIntoTheFirstLevel) {
    StartAtMainMenu(false);
    const auto chapterSelect = engine().FindObjectOfType<ChapterSelectPage>();
    const auto levelSelect = engine().FindObjectOfType<LevelSelectPage>();
    EXPECT_EQ(Selected(), demo::kNewGameButton);

    Move(MoveDirection::Down);
    EXPECT_EQ(Selected(), demo::kChaptersButton);
    Submit();
    // Opening a page gets one tick more than the one inside Submit() before the stack and the
    // selection are read.
    Tick();
    EXPECT_EQ(MenuStack::Current(), MenuOf(chapterSelect));
    const auto chapterButton = events->currentSelectedGameObject()->GetComponent<ChapterButton>();
    ASSERT_TRUE(chapterButton);
    EXPECT_EQ(chapterButton->ChapterIndex, 0);

    Cancel();
    EXPECT_EQ(MenuStack::Current(), MenuOf(engine().FindObjectOfType<MainMenuPage>()));
    EXPECT_EQ(Selected(), demo::kChaptersButton) << "the main menu gets its control back";

    // The chapters button is selected again after the cancel, so the first submit reopens the
    // chapter page and the second one picks its selected chapter, which leads to the level page.
    Submit();
    Tick();
    Submit();
    Tick();
    EXPECT_EQ(MenuStack::Current(), MenuOf(levelSelect));
    EXPECT_EQ(Selected(), demo::kPlayButton);
    // No progress was saved in this test, so there is no other level to browse to in either
    // direction.
    EXPECT_FALSE(levelSelect->PreviousButton->interactable());
    EXPECT_FALSE(levelSelect->NextButton->interactable());
    Move(MoveDirection::Left);
    EXPECT_EQ(Selected(), demo::kPlayButton) << "nothing to move to";

    Submit();
    ASSERT_TRUE(WaitForActiveScene(demo::kFirstLevelScene, 5.0f));
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

TEST_F(DemoStartMenuTest, BrowsingBackFromTheHighestLevelPlaysTheEarlierOne) {
    SaveProgress(1);
    StartAtMainMenu(false);
    const auto levelSelect = engine().FindObjectOfType<LevelSelectPage>();
    EXPECT_EQ(Selected(), demo::kContinueButton);

    Move(MoveDirection::Down);
    Submit();
    Tick();
    Submit();
    Tick();
    // With 1 as the highest unlocked level the page opens on index 1: index 0 lies before it, and
    // nothing unlocked lies after it.
    EXPECT_EQ(levelSelect->SelectedIndex, 1);
    EXPECT_TRUE(levelSelect->PreviousButton->interactable());
    EXPECT_FALSE(levelSelect->NextButton->interactable());

    Move(MoveDirection::Left);
    EXPECT_EQ(Selected(), demo::kPreviousButton);
    Submit();
    // Going from index 1 to 0 leaves no earlier level, so the previous button turns off while it
    // is selected and the selection has to move to the play button.
    EXPECT_EQ(levelSelect->SelectedIndex, 0);
    EXPECT_TRUE(levelSelect->CompletedMarker->activeSelf());
    EXPECT_EQ(Selected(), demo::kPlayButton) << "previous was turned off under the selection";

    Submit();
    ASSERT_TRUE(WaitForActiveScene(demo::kFirstLevelScene, 5.0f));
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

TEST_F(DemoStartMenuTest, TheScriptedPlayerContinuesFromTheSave) {
    SaveProgress(1);
    StartAtMainMenu(true);
    EXPECT_EQ(Selected(), demo::kContinueButton);
    // The test sends no input here; the scripted player left active has to press continue itself,
    // and the saved level 1 leads to the second level's scene.
    ASSERT_TRUE(WaitForActiveScene(demo::kSecondLevelScene, 5.0f));
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
