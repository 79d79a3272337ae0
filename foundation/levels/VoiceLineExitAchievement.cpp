#include "foundation/levels/VoiceLineExitAchievement.h"

#include "presentation/voice/VoiceLinePlayer.h"

namespace corvane {

void VoiceLineExitAchievement::OnEnable() {
    levelExit->Exited.Add(this, &VoiceLineExitAchievement::OnLevelExit);
}

void VoiceLineExitAchievement::OnDisable() {
    // An exit destroyed first took its event, and this handler, with it; one never set is an error.
    if (!levelExit.IsDestroyed()) {
        levelExit->Exited.Remove(this, &VoiceLineExitAchievement::OnLevelExit);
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
