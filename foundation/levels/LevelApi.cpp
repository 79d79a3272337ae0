/*
 * Loads and starts levels, and answers questions about levels, chapters and progress from the
 * database and the save. A load goes through LoadWithCursorLock, which hands a request to the
 * scene loader and keeps the cursor locked until the request completes; when the scene becomes
 * active, OnSceneActivated spawns the player and tells the scene's listeners. The checkpoint ties
 * the two halves together: a load clears or keeps it, and the activation fills in a missing one.
 */
#include "foundation/levels/LevelApi.h"

#include <utility>

#include "foundation/input/CursorLockManager.h"
#include "foundation/levels/ILevelStartListener.h"
#include "foundation/levels/LevelSceneRequest.h"
#include "foundation/levels/LevelStarted.h"
#include "foundation/save/SaveManager.h"
#include "foundation/scenes/SceneLoader.h"
#include "foundation/utilities/SceneQueries.h"
#include "platform/content/LightProbes.h"
#include "platform/core/Debug.h"
#include "platform/core/StaticState.h"
#include "platform/system/Format.h"
#include "player/spawning/PlayerSpawner.h"

namespace corvane {

using namespace corvane::platform;

namespace {

std::shared_ptr<corvane::CheckpointState>& HeldCheckpoint() {
    // Held outside the LevelApi object, so the checkpoint outlasts an instance that is disabled or
    // destroyed.
    static StaticHolder<std::shared_ptr<corvane::CheckpointState>> held;
    return held.Get();
}

SaveManager& SaveFile() {
    return *SaveManager::Instance();
}

}  // namespace

void LevelApi::OnEnable() {
    Register();
    sceneActivated_ = LevelSceneRequest::SceneActivated.Subscribe(this, &LevelApi::OnSceneActivated);
}

void LevelApi::OnDisable() {
    Unregister();
    sceneActivated_.Reset();
}

void LevelApi::OnSceneActivated(Scene scene, const std::shared_ptr<LevelSceneRequest>& request) {
    const std::string key = request->Key();
    const int index = FindLevel(key);
    // A scene with an empty key gets no warning; its message still carries the negative index.
    if (index < 0 && !key.empty()) {
        Debug::LogWarning(kNoLevelWarning + scene.name());
    }
    // Created before the spawn, so that the spawner and the listeners find a state. One left in
    // place by a restart is kept, and with it the reached checkpoint.
    if (!CheckpointState()) {
        SetCheckpointState(std::make_shared<corvane::CheckpointState>());
    }
    LevelStarted message(index);
    // Content without a spawner (scenes that are no playable level yet) still starts its listeners.
    if (playerSpawner) {
        playerSpawner->Spawn(message, scene);
    } else {
        Debug::LogWarning(kNoSpawnerWarning + scene.name());
    }
    for (const Ref<ILevelStartListener>& listener : SceneQueries::FindInScene<ILevelStartListener>(scene)) {
        listener->OnLevelStarted(message);
    }
    LightProbes::TetrahedralizeAsync();
}

LevelApi& LevelApi::Live() {
    return *Instance();
}

LevelDatabase& LevelApi::Database() {
    return *Live().database;
}

int LevelApi::LevelCount() {
    return Database().LevelCount();
}

int LevelApi::ChapterCount() {
    return Database().ChapterCount();
}

int LevelApi::HighestUnlocked() {
    return SaveFile().HighestUnlockedLevel();
}

void LevelApi::SetHighestUnlocked(int level) {
    SaveFile().SetHighestUnlockedLevel(level);
}

std::shared_ptr<corvane::CheckpointState> LevelApi::CheckpointState() {
    return HeldCheckpoint();
}

void LevelApi::SetCheckpointState(std::shared_ptr<corvane::CheckpointState> state) {
    HeldCheckpoint() = std::move(state);
}

int LevelApi::FindLevel(const std::string& key) {
    return Database().IndexOfLevel(key);
}

Ref<LevelDefinition> LevelApi::GetLevel(int index) {
    return Database().GetLevel(index);
}

Ref<Chapter> LevelApi::GetChapter(int index) {
    return Database().GetChapter(index);
}

bool LevelApi::IsChapterUnlocked(int chapterIndex) {
    // A chapter that does not exist is not unlocked (the database would raise an out-of-range error).
    if (chapterIndex < 0 || chapterIndex >= ChapterCount()) {
        return false;
    }
    // With a chapter whose first level is 3, a highest unlocked level of 2 gives false and 3 gives
    // true.
    return HighestUnlocked() >= Database().FirstLevelOfChapter(chapterIndex);
}

bool LevelApi::IsValidLevel(int index) {
    if (index >= 0 && index < LevelCount()) {
        return true;
    }
    Debug::LogError(Format(kInvalidLevelError, index));
    return false;
}

bool LevelApi::LoadLevel(int index) {
    const Ref<LevelDefinition> level = GetLevel(index);
    if (index < 0 || index >= LevelCount()) {
        return false;
    }
    return LoadWithCursorLock(std::make_shared<LevelSceneRequest>(level), true);
}

bool LevelApi::LoadLevelChecked(int index) {
    if (!IsValidLevel(index)) {
        return false;
    }
    // A locked level is only warned about and still loaded.
    if (index > HighestUnlocked()) {
        Debug::LogWarning(kLockedLevelWarning);
    }
    return LoadLevel(index);
}

bool LevelApi::LoadHighestUnlocked() {
    return LoadLevelChecked(HighestUnlocked());
}

bool LevelApi::UnlockAndLoadNext(int index) {
    const int next = index + 1;
    // After the last level there is no next one: with 10 levels, index 9 gives 10, which is
    // refused before anything is saved.
    if (!IsValidLevel(next)) {
        return false;
    }
    // Cleared before RaiseHighestUnlocked, whose Save then covers the flag together with the
    // level. Both are saved even if the load is refused afterwards.
    SaveFile().SetLevelStepFlag(false);
    RaiseHighestUnlocked(next);
    return LoadLevel(next);
}

void LevelApi::RaiseHighestUnlocked(int index) {
    SaveManager& save = SaveFile();
    // Never lowers progress: finishing level 2 with level 7 unlocked leaves 7. Save runs in either
    // case, because the caller may have changed the flag.
    if (save.HighestUnlockedLevel() < index) {
        save.SetHighestUnlockedLevel(index);
    }
    save.Save();
}

bool LevelApi::Restart(bool fromStart) {
    const auto current = std::dynamic_pointer_cast<LevelSceneRequest>(SceneLoader::CurrentRequest());
    if (!current) {
        Debug::LogError(kRestartOutsideLevelError);
        return false;
    }
    // A new request is made from the running one's key. With fromStart false the checkpoint is
    // kept for the next activation.
    return LoadWithCursorLock(std::make_shared<LevelSceneRequest>(current->Key(), false), fromStart);
}

bool LevelApi::LoadWithCursorLock(const std::shared_ptr<LevelSceneRequest>& request, bool clearCheckpoint) {
    // The same owner adds and removes the lock, and the Completed handler keeps its own copy of
    // the reference.
    const Ref<Object> owner(&Live());
    // A refused load must not leave the cursor locked nor take the running level's checkpoint. Acting after
    // the loader accepted is the same as before: a level request always waits at least a frame before it
    // completes.
    if (!SceneLoader::Load(request)) {
        return false;
    }
    if (clearCheckpoint) {
        SetCheckpointState(nullptr);
    }
    CursorLockManager::AddLock(owner, CursorLockMode::Locked, kLoadCursorLockPriority);
    // Not bound to the owner's liveness: the manager can still remove the request of a destroyed owner.
    request->Completed.Add(static_cast<const void*>(owner.GetObject()),
                           [owner] { CursorLockManager::RemoveLock(owner); });
    return true;
}

}  // namespace corvane
