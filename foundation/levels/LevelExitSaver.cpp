#include "foundation/levels/LevelExitSaver.h"

#include "foundation/save/SaveManager.h"

namespace corvane {

void LevelExitSaver::OnEnable() {
    exit->Exited.Add(this, &LevelExitSaver::OnExited);
}

void LevelExitSaver::OnDisable() {
    // An exit destroyed first took its event, and this handler, with it.
    if (exit) {
        exit->Exited.Remove(this, &LevelExitSaver::OnExited);
    }
}

void LevelExitSaver::OnExited() {
    SaveManager& save = *SaveManager::Instance();
    save.SetAllLevelsUnlocked(true);
    save.Save();
}

}  // namespace corvane
