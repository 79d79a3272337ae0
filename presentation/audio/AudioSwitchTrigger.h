#pragma once

#include "platform/core/Coroutine.h"
#include "platform/sound/SoundSwitch.h"
#include "player/checkpoints/Checkpoint.h"

namespace corvane {

// A node of the level script that sets a sound switch through the audio host at one chosen moment.
class AudioSwitchTrigger : public Checkpoint {
public:
    enum class SwitchMode : int {
        Never = 0,
        OnAwake = 1,
        OnStart = 2,
        // Each time a collider enters the object's trigger.
        OnTriggerEnter = 3,
        // When the node runs, one frame after its action begins.
        OnRun = 4,
    };

    SwitchMode Mode = SwitchMode::Never;
    platform::SoundSwitch Switch;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    platform::Coroutine Execute() override;

private:
    void SetSwitchWhen(SwitchMode moment) const;
};

}  // namespace corvane
