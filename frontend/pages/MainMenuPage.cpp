/*
 * Picks one of two lists of menu objects by whether a level past the first is unlocked, and starts
 * levels through the level API.
 */
#include "frontend/pages/MainMenuPage.h"

#include "foundation/levels/LevelApi.h"
#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

namespace {

void SetAllActive(const std::vector<Ref<GameObject>>& objects, bool active) {
    for (const auto& object : objects) {
        object->SetActive(active);
    }
}

}  // namespace

void MainMenuPage::Start() {
    const bool progress = HasProgress();
    const auto& shown = progress ? ProgressObjects : NoProgressObjects;
    // Hiding comes before showing, so an object placed in both lists ends up active.
    SetAllActive(progress ? NoProgressObjects : ProgressObjects, false);
    SetAllActive(shown, true);
    if (shown.empty()) {
        throw IndexOutOfRangeError("The main menu has no objects for the shown case.");
    }
    Selection->DefaultSelection = shown.front();
    // The base start comes last so that the default selection is already in place when the page
    // registers.
    MenuPage::Start();
}

void MainMenuPage::Continue() {
    LevelApi::LoadHighestUnlocked();
}

void MainMenuPage::NewGame() {
    LevelApi::LoadLevelChecked(0);
}

bool MainMenuPage::HasProgress() {
    // Indices start at 0, so a highest unlocked index of 0 is a new player and 1 is the first that
    // counts as progress.
    return LevelApi::HighestUnlocked() > 0;
}

}  // namespace corvane
