/*
 * Remembers the level index from the level-start message and, on a tagged entry, uses it to pick
 * the level to unlock and load next.
 */
#include "foundation/levels/LevelExit.h"

#include "foundation/audio/AudioHost.h"
#include "foundation/levels/CarryAchievement.h"
#include "foundation/levels/LevelApi.h"
#include "foundation/tags/TagSet.h"
#include "platform/physics/Collider.h"

namespace corvane {

using namespace corvane::platform;

void LevelExit::OnLevelStarted(const LevelStarted& message) {
    levelIndex_ = message.LevelIndex;
}

void LevelExit::OnTriggerEnter(Collider& other) {
    if (!TagSet::HasTag(other, tag)) {
        return;
    }
    AudioHost::PlayOneShot(exitSound);
    UnlockIfCarrying(other, carryAchievement);
    if (exitAchievement) {
        exitAchievement->Unlock();
    }
    // Raised before either load, so a subscriber such as LevelExitSaver has written its save
    // first.
    Exited.Raise();
    if (nextScene) {
        nextScene->Load();
        return;
    }
    LevelApi::UnlockAndLoadNext(levelIndex_);
}

}  // namespace corvane
