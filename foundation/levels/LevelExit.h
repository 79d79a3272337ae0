#pragma once

#include "foundation/levels/ILevelStartListener.h"
#include "foundation/scenes/SceneLoadAsset.h"
#include "foundation/store/Achievement.h"
#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundEvent.h"

namespace corvane {

// The trigger at the end of a level. A tagged entry plays the exit sound, unlocks the achievements and raises
// Exited, then loads the next scene asset when one is set, or else unlocks, saves and loads the next level.
// Every tagged entry runs it all again; the busy scene loader refuses a second load.
class LevelExit : public platform::Behaviour, public ILevelStartListener {
public:
    LevelExit() = default;

    // After the sound and the achievements, before anything loads.
    platform::Event<> Exited;

    platform::Ref<Tag> tag;
    // Played as a one-shot through the audio host; must be set.
    platform::SoundEvent exitSound;
    // When set, loaded instead of the next level (the exit then saves nothing itself).
    platform::Ref<SceneLoadAsset> nextScene;
    // Must be set; unlocked when the entering object carries a body.
    platform::Ref<Achievement> carryAchievement;
    // Unlocked at every tagged entry when set.
    platform::Ref<Achievement> exitAchievement;

    // The level this exit belongs to, learnt at level start; 0 until then.
    int levelIndex() const { return levelIndex_; }

    void OnLevelStarted(const LevelStarted& message) override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    int levelIndex_ = 0;
};

}  // namespace corvane
