#pragma once

#include "foundation/feedback/FeedbackToggle.h"
#include "foundation/levels/LevelStarted.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/sound/SoundEvent.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// Plays the level's opening narration and turns its feedback on: at once when the narration counts as heard,
// otherwise once the line has ended, noting in the save that this level's narration was heard. It counts as
// heard on any level but the frontier one, with all levels unlocked, once noted, or when told so.
class LevelNarrationStep : public Checkpoint {
public:
    platform::Ref<FeedbackToggle> Feedback;
    bool TreatAsHeard = false;

    const platform::SoundEvent& VoiceLine() const { return runtime_->voiceLine; }
    bool Heard() const { return runtime_->heard; }

    // Takes the level's narration and decides whether it counts as heard. Without a save (the moment after
    // the save was deleted) the save's flags count as unset.
    void OnInit(const LevelStarted& message) override;
    // Stops the line and turns the feedback on, noting the narration as heard.
    void SkipNarration();
    void StopVoiceLine();

    platform::Coroutine Execute() override;

private:
    // Notes in the save, when there is one, that the narration was heard.
    static void NoteHeard();

    struct Runtime {
        platform::SoundEvent voiceLine;
        bool heard = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
