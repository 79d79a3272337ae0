#include "presentation/narration/ZoneVoiceLineTrigger.h"

#include "foundation/save/SaveManager.h"

namespace corvane {

using namespace corvane::platform;

void ZoneVoiceLineTrigger::OnZoneTriggered() {
    const Ref<SaveManager> save = SaveManager::Instance();
    if (!(IgnoreHeardFlag && !HasPlayed())) {
        if (save && save->IntroNarrationPlayed()) {
            return;
        }
    }
    // With no save loaded the component's own mark is the only memory of the line; it keeps the line to once,
    // although the class-wide event fires for every zone of the level.
    if (!save && HasPlayed()) {
        return;
    }
    if (save) {
        save->SetIntroNarrationPlayed(true);
        save->Save();
    }
    StartLine();
}

void ZoneVoiceLineTrigger::OnEnable() {
    zoneEvents_ += Zone->Triggered.Subscribe(this, &ZoneVoiceLineTrigger::OnZoneTriggered);
    zoneEvents_ += EnterZone::ZoneTriggered.Subscribe(this, &ZoneVoiceLineTrigger::OnZoneTriggered);
}

void ZoneVoiceLineTrigger::OnDisable() {
    zoneEvents_.Clear();
}

}  // namespace corvane
