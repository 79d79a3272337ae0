/*
 * Listens to its exit only while enabled, and sets the all-levels flag before saving so that the
 * save includes it.
 */
#include "foundation/levels/LevelExitSaver.h"

#include "foundation/save/SaveManager.h"

namespace corvane {

void LevelExitSaver::OnEnable() {
    exited_ = exit->Exited.Subscribe(this, &LevelExitSaver::OnExited);
}

void LevelExitSaver::OnDisable() {
    exited_.Reset();
}

void LevelExitSaver::OnExited() {
    SaveManager& save = *SaveManager::Instance();
    save.SetAllLevelsUnlocked(true);
    save.Save();
}

}  // namespace corvane
