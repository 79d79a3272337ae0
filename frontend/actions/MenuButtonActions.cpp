/*
 * Carries out menu button presses by handing them to the level API, the save manager, the menu
 * stack or the application. The two combined actions finish changing the save before they ask for
 * the scene load, so an error while saving also prevents the reload.
 */
#include "frontend/actions/MenuButtonActions.h"

#include "foundation/levels/LevelApi.h"
#include "foundation/save/SaveManager.h"
#include "frontend/menu/MenuStack.h"
#include "platform/system/Application.h"

namespace corvane {

using namespace corvane::platform;

void MenuButtonActions::Restart() {
    LevelApi::Restart(true);
}

void MenuButtonActions::DeleteSaveAndReload() {
    DeleteSave();
    Reload();
}

void MenuButtonActions::UnlockAllAndReload() {
    UnlockAll();
    Reload();
}

void MenuButtonActions::DeleteSave() {
    SaveManager::Instance()->DeleteSave();
    SaveManager::LoadOrCreate();
}

void MenuButtonActions::Reload() {
    SceneLoad->Load();
}

void MenuButtonActions::CloseAllMenus() {
    MenuStack::CloseAll();
}

void MenuButtonActions::UnlockAll() {
    // Counted before the save is touched, so a missing level API leaves the file alone.
    const int highest = LevelApi::LevelCount() - 1;
    const Ref<SaveManager> save = SaveManager::Instance();
    // With 12 levels highest is 11, the last index counting from zero.
    save->SetHighestUnlockedLevel(highest);
    save->Save();
}

void MenuButtonActions::Quit() {
    Application::Quit(0);
}

}  // namespace corvane
