/*
 * Four entry points each pass their own moment to one shared check, which sets the switch only
 * when the configured mode matches it, so Never silences them all.
 */
#include "presentation/audio/AudioSwitchTrigger.h"

#include "foundation/audio/AudioHost.h"

namespace corvane {

using namespace corvane::platform;

void AudioSwitchTrigger::Awake() {
    SetSwitchWhen(SwitchMode::OnAwake);
}

void AudioSwitchTrigger::Start() {
    SetSwitchWhen(SwitchMode::OnStart);
}

void AudioSwitchTrigger::OnTriggerEnter(Collider& /*other*/) {
    SetSwitchWhen(SwitchMode::OnTriggerEnter);
}

Coroutine AudioSwitchTrigger::Execute() {
    // The base coroutine must finish before the node's own moment counts.
    co_await Checkpoint::Execute();
    SetSwitchWhen(SwitchMode::OnRun);
}

void AudioSwitchTrigger::SetSwitchWhen(SwitchMode moment) const {
    if (Mode == moment) {
        AudioHost::SetSwitch(Switch);
    }
}

}  // namespace corvane
