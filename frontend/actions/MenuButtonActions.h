#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace corvane {

// Targets of menu buttons. The reloads load `SceneLoad` (the menu scene) so that it shows the new progress;
// an unset one raises a null-reference error after the save was changed.
class MenuButtonActions : public platform::Behaviour {
public:
    platform::Ref<SceneLoadAsset> SceneLoad;

    // Restarts the current level from its start, dropping the held checkpoint.
    void Restart();
    void DeleteSaveAndReload();
    void UnlockAllAndReload();
    // Deletes the save file and starts a fresh one, written at once. Needs a current save manager (a
    // null-reference error without one).
    void DeleteSave();
    void Reload();
    void CloseAllMenus();
    // Unlocks every level of the live level API's database and saves. Without a live level API or save
    // manager: a null-reference error and nothing is written.
    void UnlockAll();
    void Quit();
};

}  // namespace corvane
