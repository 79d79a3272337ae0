/*
 * Connects the level-start message to the narration coroutine: OnInit stores the line and the
 * heard flag, and Execute reads both after its first frame, so the message has to arrive by then.
 * Skipping and finishing the line both write to the save through NoteHeard.
 */
#include "puzzle/steps/LevelNarrationStep.h"

#include <memory>

#include "foundation/levels/LevelApi.h"
#include "foundation/save/SaveManager.h"
#include "foundation/voice/VoiceLinePlayer.h"
#include "puzzle/steps/VoiceLineWait.h"
#include "puzzle/steps/WaitOneStep.h"

namespace corvane {

using namespace corvane::platform;

void LevelNarrationStep::OnInit(const LevelStarted& message) {
    if (const Ref<LevelDefinition> level = LevelApi::GetLevel(message.LevelIndex)) {
        runtime_->voiceLine = level->NarrationLine();
    }
    const Ref<SaveManager> save = SaveManager::Instance();
    const SaveData data = save ? save->Data() : SaveData{};
    // With highestUnlockedLevel 3, both flags unset and TreatAsHeard off, starting level 3 leaves
    // heard false, while starting level 2 sets it.
    if (message.LevelIndex != data.highestUnlockedLevel || data.levelStepFlag || data.allLevelsUnlocked ||
        TreatAsHeard) {
        runtime_->heard = true;
    }
}

void LevelNarrationStep::NoteHeard() {
    if (const Ref<SaveManager> save = SaveManager::Instance()) {
        save->SetLevelStepFlag(true);
    }
}

void LevelNarrationStep::SkipNarration() {
    VoiceLinePlayer::Stop();
    if (!runtime_->heard) {
        NoteHeard();
    }
    Feedback->TurnOn();
}

void LevelNarrationStep::StopVoiceLine() {
    VoiceLinePlayer::Stop();
}

Coroutine LevelNarrationStep::Execute() {
    co_await WaitOneStep::Create();
    // Without a valid line the feedback still turns on, but nothing is noted in the save.
    if (!runtime_->voiceLine.IsValid()) {
        Feedback->TurnOn();
        co_return;
    }
    if (runtime_->heard) {
        Feedback->TurnOn();
    }
    VoiceLinePlayer::Play(&runtime_->voiceLine);
    co_await std::make_shared<VoiceLineWait>();
    // A line that counted as heard already turned the feedback on before playing.
    if (runtime_->heard) {
        co_return;
    }
    NoteHeard();
    Feedback->TurnOn();
}

}  // namespace corvane
