#pragma once

#include <memory>
#include <string>

#include "foundation/core/Singleton.h"
#include "foundation/levels/Chapter.h"
#include "foundation/levels/CheckpointState.h"
#include "foundation/levels/LevelDatabase.h"
#include "foundation/levels/LevelDefinition.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/Subscription.h"

namespace corvane {

class LevelSceneRequest;
class PlayerSpawner;

// The game's level service: counts and lookups by index, the unlock state of the save file, loading a level
// by index, and restarting the current level from its start or from the held checkpoint. While enabled it
// starts a level at every scene activation of a level request: the player is spawned into the start message,
// then every level-start listener of the activated scene hears of it. The static
// operations reach the component through Instance (a null-reference error without one); those on the unlock
// state need SaveManager::Instance.
class LevelApi : public Singleton<LevelApi> {
public:
    static constexpr const char* kInvalidLevelError = "Invalid level index {0}.";
    static constexpr const char* kLockedLevelWarning = "The requested level is not unlocked yet; loading it anyway.";
    static constexpr const char* kRestartOutsideLevelError = "Cannot restart: no level is loaded.";
    static constexpr const char* kNoLevelWarning = "The activated scene is no level: ";
    static constexpr const char* kNoSpawnerWarning = "No player spawner is set; no player was spawned for the scene ";
    // The owner's cursor lock while one of its level loads runs.
    static constexpr int kLoadCursorLockPriority = 1;

    platform::Ref<LevelDatabase> database;
    // Spawns the player at each level start; without one the start warns and goes on without a player.
    platform::Ref<PlayerSpawner> playerSpawner;

    void OnEnable() override;
    void OnDisable() override;

    static int LevelCount();
    static int ChapterCount();
    // The save file's highest unlocked level; setting it does not save.
    static int HighestUnlocked();
    static void SetHighestUnlocked(int level);
    // The held checkpoint: empty after a level load or a restart from the start; kept by a restart from the
    // checkpoint. Lives in memory only.
    static std::shared_ptr<corvane::CheckpointState> CheckpointState();
    static void SetCheckpointState(std::shared_ptr<corvane::CheckpointState> state);

    static int FindLevel(const std::string& key);
    // Outside the range: the level database's warning and an empty reference.
    static platform::Ref<LevelDefinition> GetLevel(int index);
    static platform::Ref<Chapter> GetChapter(int index);
    // True when the highest unlocked level reaches the chapter's first level.
    static bool IsChapterUnlocked(int chapterIndex);
    // Outside [0, level count): an error line and false.
    static bool IsValidLevel(int index);

    // Empties the held checkpoint and loads the level with the cursor locked until the level is active. True
    // when the loader took the load; a load the busy loader refuses keeps the held checkpoint and takes no
    // cursor lock. Out of range: the range warning and false, the checkpoint kept.
    static bool LoadLevel(int index);
    // Refuses an invalid index; a level above the highest unlocked one is loaded after a warning.
    static bool LoadLevelChecked(int index);
    static bool LoadHighestUnlocked();
    // Unlocks the level after `index` (clearing the level-step flag), saves, and loads it. False without a
    // next level, then nothing is saved.
    static bool UnlockAndLoadNext(int index);
    // Raises the highest unlocked level to `index` when it is below; saves in either case.
    static void RaiseHighestUnlocked(int index);
    // Reloads the current level directly (never through the loading scene), from its start (emptying the held
    // checkpoint once the loader took the load) or from the held checkpoint. Outside a level: an error line and
    // false.
    static bool Restart(bool fromStart);

    // The level start of one activation (the loading scene's included): builds the message with the level's
    // index (-1, with a warning, for a key that names no level), holds a fresh checkpoint state when none is
    // held, spawns the player (set into the message), tells every level-start listener under the scene's roots
    // (inactive ones too) and starts the light-probe update. An error of the spawner or a listener ends this start
    // there.
    void OnSceneActivated(platform::Scene scene, const std::shared_ptr<LevelSceneRequest>& request);

private:
    static LevelApi& Live();
    static LevelDatabase& Database();
    // Hands the request to the loader; once it is taken, the held checkpoint is emptied when asked, and the
    // cursor stays locked until the level is active.
    static bool LoadWithCursorLock(const std::shared_ptr<LevelSceneRequest>& request, bool clearCheckpoint);

    platform::Subscription sceneActivated_;
};

}  // namespace corvane
