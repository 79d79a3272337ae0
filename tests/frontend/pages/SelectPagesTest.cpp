/*
 * Checks the chapter select, level select and main menu pages against a running game, its level
 * database and its save. The fixture builds the select pages by hand, wires their buttons, texts
 * and lists, and ticks once so they start closed. Progress has to be saved before a page is shown,
 * because the pages take their contents from the save when they open or, for the main menu, start.
 * Level indices count from zero over the whole game, while the level select keeps an index within
 * its chapter and shows numbers from one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/levels/LevelApi.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/save/SaveManager.h"
#include "frontend/feedback/SelectOnOpen.h"
#include "frontend/menu/MenuStack.h"
#include "frontend/pages/ChapterButton.h"
#include "frontend/pages/ChapterSelectPage.h"
#include "frontend/pages/LevelSelectPage.h"
#include "frontend/pages/MainMenuPage.h"
#include "platform/core/Errors.h"
#include "platform/render/Sprite.h"
#include "platform/system/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TMP_Text.h"
#include "tests/foundation/levels/LevelFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A started game over the fixture's two chapters (levels 0-2 and 3-4), with a menu stack, an event system and
// the chapter and level select pages, closed and started.
class SelectPagesTest : public LevelFixture {
protected:
    SelectPagesTest() {
        StartGame();
        MakeComponent<MenuStack>("Menu Stack");
        events = MakeComponent<EventSystem>("Event System");
        for (int i = 0; i < kLevels; ++i) {
            levels[static_cast<std::size_t>(i)]->preview = Sprite::Create("Preview " + std::to_string(i));
        }
        // The chapter page refers to the level page, so that one is built first; the tick that
        // starts both comes once everything is wired.
        BuildLevelSelect();
        BuildChapterSelect();
        Tick();
    }

    template <class Page>
    Ref<Page> MakePage(const std::string& name) {
        auto object = MakeObject(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<CanvasGroup>();
        auto page = object->AddComponent<Page>();
        page->Menu = ScriptableObject::CreateInstance<Menu>(name);
        return page;
    }

    void BuildLevelSelect() {
        levelSelect = MakePage<LevelSelectPage>("Level Select");
        const auto under = levelSelect->gameObject();
        levelSelect->PreviousButton = MakeObject("Previous", under)->AddComponent<Button>();
        levelSelect->NextButton = MakeObject("Next", under)->AddComponent<Button>();
        levelSelect->PlayButton = MakeObject("Play", under);
        levelSelect->PlayButton->AddComponent<Button>();
        levelSelect->PreviewImage = MakeObject("Preview", under)->AddComponent<Image>();
        levelSelect->LevelNumberText = MakeText("Level Number", "Level {0}");
        levelSelect->ProgressText = MakeText("Progress", "{0} of {1}");
        levelSelect->CompletedMarker = MakeObject("Completed", under);
    }

    Ref<LocalizedText> MakeText(const std::string& name, const std::string& key) {
        // Parents the text to the level page, so levelSelect must be assigned before this is
        // called.
        auto object = MakeObject(name, levelSelect->gameObject());
        auto localized = object->AddComponent<LocalizedText>();
        localized->text = object->AddComponent<TMP_Text>();
        // The key doubles as the text pattern: "Level {0}" with 5 shows as "Level 5".
        localized->Key = key;
        return localized;
    }

    void BuildChapterSelect() {
        chapterSelect = MakePage<ChapterSelectPage>("Chapter Select");
        chapterSelect->Selection = chapterSelect->gameObject()->AddComponent<SelectOnOpen>();
        chapterSelect->ButtonContainer = MakeObject("Buttons", chapterSelect->gameObject())->transform();
        chapterSelect->LevelSelect = levelSelect;
        // The page makes a button per listed chapter from this prefab, so the component's own
        // references have to be set on it.
        auto prefab = GameObject::CreatePrefab("Chapter Button");
        auto button = prefab->AddComponent<ChapterButton>();
        button->Button = prefab->AddComponent<Button>();
        button->Label = prefab->AddComponent<TMP_Text>();
        chapterSelect->ButtonPrefab = button;
    }

    // Saves the highest unlocked level, counted from zero over the whole game, so 4 is the last
    // level of the second chapter.
    void Unlock(int highest, bool all = false) {
        SaveManager::Instance()->SetHighestUnlockedLevel(highest);
        SaveManager::Instance()->SetAllLevelsUnlocked(all);
    }

    // Opens through the stack, which acts at its next update.
    void OpenNow(const Ref<Menu>& menu) {
        MenuStack::Open(menu);
        Tick();
    }

    std::vector<Ref<ChapterButton>> Buttons() const {
        return chapterSelect->ButtonContainer->GetComponentsInChildren<ChapterButton>(false);
    }

    // What the level page should show. localIndex counts within the chapter, whereas the first
    // number in the texts counts from one over the whole game.
    struct Shown {
        int localIndex;
        std::string number;
        std::string progress;
        bool completed;
        bool previous;
        bool next;
    };
    void ExpectShown(const Shown& expected) const {
        EXPECT_EQ(levelSelect->SelectedIndex, expected.localIndex);
        EXPECT_EQ(levelSelect->LevelNumberText->text->text(), expected.number);
        EXPECT_EQ(levelSelect->ProgressText->text->text(), expected.progress);
        EXPECT_EQ(levelSelect->CompletedMarker->activeSelf(), expected.completed);
        EXPECT_EQ(levelSelect->PreviousButton->interactable(), expected.previous);
        EXPECT_EQ(levelSelect->NextButton->interactable(), expected.next);
    }

    Ref<EventSystem> events;
    Ref<LevelSelectPage> levelSelect;
    Ref<ChapterSelectPage> chapterSelect;
};

TEST_F(SelectPagesTest, FreshSaveListsTheFirstChapterAndOpensOnTheFirstLevel) {
    OpenNow(chapterSelect->Menu);
    const auto buttons = Buttons();
    // Just the first level is unlocked, so the second chapter gets no button.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->ChapterIndex, 0);
    EXPECT_EQ(buttons[0]->Label->text(), database->chapters[0]->DisplayName());
    EXPECT_EQ(events->currentSelectedGameObject(), buttons[0]->gameObject());

    // Submitting presses the selected chapter button, which sets the chapter and queues the level
    // page; the tick opens it.
    events->SendSubmit();
    Tick();
    EXPECT_EQ(MenuStack::Current(), levelSelect->Menu);
    EXPECT_EQ(levelSelect->Chapter, database->chapters[0]);
    EXPECT_EQ(levelSelect->PreviewImage->sprite(), levels[0]->preview);
    // Highest level 0 gives number 1 and a total of 0 + 1. That level is unlocked but not
    // completed, and there is nothing on either side to go to.
    ExpectShown({0, "Level 1", "1 of 1", false, false, false});
}

TEST_F(SelectPagesTest, OpensOnTheHighestUnlockedLevelOfItsChapterAndBrowses) {
    Unlock(4);
    OpenNow(chapterSelect->Menu);
    ASSERT_EQ(Buttons().size(), 2u);
    chapterSelect->OnChapterChosen(1);
    Tick();
    // The second chapter starts at level 3, so local index 1 is level 4, shown as 5. As the
    // highest unlocked level it is not completed, and next is off.
    ExpectShown({1, "Level 5", "5 of 5", false, true, false});
    levelSelect->Next();
    EXPECT_EQ(levelSelect->SelectedIndex, 1) << "no level after the chapter's last";
    levelSelect->Previous();
    ExpectShown({0, "Level 4", "4 of 5", true, false, true});
    levelSelect->Previous();
    EXPECT_EQ(levelSelect->SelectedIndex, 0);

    // A chapter wholly below the highest level: its first level, all completed, next always interactable.
    MenuStack::Back();
    Tick();
    chapterSelect->OnChapterChosen(0);
    Tick();
    ExpectShown({0, "Level 1", "1 of 5", true, false, true});
    levelSelect->Next();
    levelSelect->Next();
    // Local index 2 is the chapter's last level; next stays interactable but moves nowhere.
    ExpectShown({2, "Level 3", "3 of 5", true, true, true});
    levelSelect->Next();
    EXPECT_EQ(levelSelect->SelectedIndex, 2);
    EXPECT_EQ(levelSelect->PreviewImage->sprite(), levels[2]->preview);
}

TEST_F(SelectPagesTest, AllLevelsUnlockedMarksEveryLevelCompleted) {
    Unlock(1, true);
    OpenNow(levelSelect->Menu);
    // The flag alone marks level 1 as completed here. The total still follows the highest level, 1
    // + 1 = 2, and next stays off.
    ExpectShown({1, "Level 2", "2 of 2", true, true, false});
}

TEST_F(SelectPagesTest, LevelSelectOpenedFromElsewhereShowsTheFirstChapter) {
    Unlock(4);
    levelSelect->SetChapter(1);
    OpenNow(levelSelect->Menu);
    EXPECT_EQ(levelSelect->Chapter, database->chapters[1]);
    MenuStack::Close(levelSelect->Menu);
    Tick();
    EXPECT_FALSE(levelSelect->Chapter) << "forgotten once closed";

    // With no chapter chosen the page falls back to the first one and, as level 4 lies beyond it,
    // starts at its first level.
    OpenNow(levelSelect->Menu);
    EXPECT_EQ(levelSelect->Chapter, database->chapters[0]);
    EXPECT_EQ(levelSelect->SelectedIndex, 0);

    // The fixture has chapters 0 and 1; an index outside them clears the choice and warns.
    levelSelect->SetChapter(7);
    EXPECT_FALSE(levelSelect->Chapter);
    EXPECT_TRUE(log().Contains(LogType::Warning, Format(LevelDatabase::kChapterIndexWarning, 7)));
}

TEST_F(SelectPagesTest, ReopeningTheChapterPageReplacesItsButtons) {
    // Level 3 is the first of the second chapter, so two buttons are expected; more would mean the
    // first opening's buttons were kept.
    Unlock(3);
    OpenNow(chapterSelect->Menu);
    MenuStack::Close(chapterSelect->Menu);
    Tick();
    OpenNow(chapterSelect->Menu);
    ASSERT_EQ(Buttons().size(), 2u);
    EXPECT_EQ(Buttons()[1]->ChapterIndex, 1);
    EXPECT_EQ(events->currentSelectedGameObject(), Buttons()[0]->gameObject());
}

TEST_F(SelectPagesTest, PlayLoadsTheShownLevelAndSelectsPlayWhenNothingIsSelected) {
    Unlock(2);
    events->SetSelectedGameObject(nullptr);
    OpenNow(levelSelect->Menu);
    EXPECT_EQ(events->currentSelectedGameObject(), levelSelect->PlayButton);
    // The page opened on level 2, so one step back gives level 1, whose scene must load.
    levelSelect->Previous();
    EXPECT_TRUE(levelSelect->PlaySelected());
    Settle();
    EXPECT_EQ(ActiveScene(), "Level1");
}

// The main page starts in the start scene of a game with or without progress.
class MainMenuPageTest : public SelectPagesTest {
protected:
    // Fills both lists before the page starts, because its start picks the list to show. The
    // counts let a test leave one empty.
    Ref<MainMenuPage> MakeMainPage(int newObjects, int progressObjects) {
        auto page = MakePage<MainMenuPage>("Main");
        page->StartState = MenuStartState::StartOpen;
        page->Selection = page->gameObject()->AddComponent<SelectOnOpen>();
        for (int i = 0; i < newObjects; ++i) {
            page->NoProgressObjects.push_back(MakeObject("New " + std::to_string(i), page->gameObject()));
        }
        for (int i = 0; i < progressObjects; ++i) {
            page->ProgressObjects.push_back(MakeObject("Continue " + std::to_string(i), page->gameObject()));
        }
        return page;
    }
};

TEST_F(MainMenuPageTest, ShowsTheControlsForTheSavesProgress) {
    // 0 is a fresh save; a higher level counts as progress.
    for (const int highest : {0, 2}) {
        Unlock(highest);
        auto page = MakeMainPage(2, 2);
        Tick(2);
        const bool progress = highest > 0;
        EXPECT_EQ(MainMenuPage::HasProgress(), progress);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(page->NoProgressObjects[static_cast<std::size_t>(i)]->activeSelf(), !progress);
            EXPECT_EQ(page->ProgressObjects[static_cast<std::size_t>(i)]->activeSelf(), progress);
        }
        const auto& shown = progress ? page->ProgressObjects : page->NoProgressObjects;
        EXPECT_EQ(page->Selection->DefaultSelection, shown.front());
        EXPECT_EQ(events->currentSelectedGameObject(), shown.front());
        // Removed before the next round so this start-open page is not left on the stack.
        DestroyImmediate(page->gameObject());
    }
}

TEST_F(MainMenuPageTest, ContinueLoadsTheHighestUnlockedLevelAndNewGameTheFirst) {
    Unlock(1);
    // Level 1 is the highest unlocked; the new game below ignores that and loads level 0.
    MakeMainPage(1, 1)->Continue();
    Settle();
    EXPECT_EQ(ActiveScene(), "Level1");

    MakeMainPage(1, 1)->NewGame();
    Settle();
    EXPECT_EQ(ActiveScene(), "Level0");
}

TEST_F(MainMenuPageTest, AnEmptyListForTheShownCaseKeepsThePageFromRegistering) {
    auto page = MakeMainPage(0, 1);
    Tick();
    // The save has no progress, so the empty list is the one to show. The start throws before the
    // page takes a state, and although it is set to start open, nothing is listed.
    EXPECT_EQ(log().Count(LogType::Exception), 1);
    EXPECT_EQ(page->State(), MenuPageState::None);
    EXPECT_FALSE(MenuStack::IsAnyOpen());
}

}  // namespace
}  // namespace corvane::testing
