/*
 * Shows one level of a chapter at a time and starts it on request. A chapter is set before
 * opening, opening picks the first index to show, and stepping changes that local index and
 * redraws through Show. Closing drops the chapter, so stepping and playing need an open page.
 * Progress is compared by global index, which is looked up from the shown level's scene key.
 */
#include "frontend/pages/LevelSelectPage.h"

#include <algorithm>
#include <vector>

#include "foundation/levels/LevelApi.h"
#include "foundation/save/SaveManager.h"
#include "platform/core/Errors.h"
#include "platform/system/Format.h"
#include "platform/ui/EventSystem.h"

namespace corvane {

using namespace corvane::platform;

void LevelSelectPage::SetChapter(int index) {
    Chapter = LevelApi::GetChapter(index);
}

void LevelSelectPage::OnOpened(bool notify) {
    if (!Chapter) {
        Chapter = LevelApi::GetChapter(0);
    }
    const Ref<LevelDefinition> highest = LevelApi::GetLevel(LevelApi::HighestUnlocked());
    const auto& levels = Chapter->Levels();
    const auto found = std::find(levels.begin(), levels.end(), highest);
    // If the chapter holds global levels 5 to 9 and level 7 is the highest unlocked, the search
    // gives local index 2; a highest level in another chapter gives 0.
    SelectedIndex = found == levels.end() ? 0 : static_cast<std::int32_t>(found - levels.begin());
    Show(SelectedIndex);
    MenuPage::OnOpened(notify);
}

void LevelSelectPage::OnClosed(bool notify) {
    Chapter = nullptr;
    MenuPage::OnClosed(notify);
}

const Ref<LevelDefinition>& LevelSelectPage::LevelAt(int localIndex) const {
    const auto& levels = Chapter->Levels();
    if (localIndex < 0 || localIndex >= static_cast<int>(levels.size())) {
        throw IndexOutOfRangeError("Index was outside the bounds of the chapter's levels.");
    }
    return levels[static_cast<std::size_t>(localIndex)];
}

void LevelSelectPage::Show(int localIndex) {
    const Ref<LevelDefinition>& level = LevelAt(localIndex);
    PreviewImage->SetSprite(level->Preview());
    const int global = LevelApi::FindLevel(level->SceneKey());
    const int highest = LevelApi::HighestUnlocked();
    LevelNumberText->SetArguments(std::vector<FormatArg>{global + 1});
    ProgressText->SetArguments(std::vector<FormatArg>{global + 1, highest + 1});
    // With a highest unlocked index of 4, level 3 is marked completed and level 4 is not, unless
    // the save has all levels unlocked.
    const bool completed = global < highest || SaveManager::Instance()->AllLevelsUnlocked();
    CompletedMarker->SetActive(completed);
    PreviousButton->SetInteractable(localIndex != 0);
    NextButton->SetInteractable(global != highest);
    const Ref<EventSystem> eventSystem = EventSystem::current();
    // An existing selection is kept; with none, gamepad or keyboard navigation would have no
    // starting point, so the play button takes it.
    if (eventSystem && !eventSystem->currentSelectedGameObject()) {
        eventSystem->SetSelectedGameObject(PlayButton);
    }
}

bool LevelSelectPage::PlaySelected() {
    return LevelApi::LoadLevelChecked(LevelApi::FindLevel(LevelAt(SelectedIndex)->SceneKey()));
}

void LevelSelectPage::Next() {
    // The next button's state follows global progress and not the chapter's length, so the end of
    // the chapter is checked here.
    if (SelectedIndex + 1 < static_cast<int>(Chapter->Levels().size())) {
        ++SelectedIndex;
        Show(SelectedIndex);
    }
}

void LevelSelectPage::Previous() {
    if (SelectedIndex - 1 >= 0) {
        --SelectedIndex;
        Show(SelectedIndex);
    }
}

}  // namespace corvane
