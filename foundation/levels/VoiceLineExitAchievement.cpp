/*
 * Holds a subscription to the level exit while enabled, and each exit that happens during a voice
 * line replaces that line and unlocks the achievement.
 */
#include "foundation/levels/VoiceLineExitAchievement.h"

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Errors.h"

namespace corvane {

void VoiceLineExitAchievement::OnEnable() {
    exited_ = levelExit->Exited.Subscribe(this, &VoiceLineExitAchievement::OnLevelExit);
}

void VoiceLineExitAchievement::OnDisable() {
    // Released before the check, so the subscription is gone even when the check throws.
    exited_.Reset();
    // One never set is an error, as on enabling.
    if (levelExit.IsEmpty()) {
        throw platform::NullReferenceError("Object reference not set to an instance of an object.");
    }
}

void VoiceLineExitAchievement::OnLevelExit() {
    if (!VoiceLinePlayer::IsPlaying()) {
        return;
    }
    VoiceLinePlayer::Play(&voiceEvent);
    achievement->Unlock();
}

}  // namespace corvane
