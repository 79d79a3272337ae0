#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "presentation/narration/VoiceLineTrigger.h"
#include "puzzle/zones/EnterZone.h"

namespace corvane {

// The narrator's introduction, heard once per save file: the first time any enter zone of the level fires (its
// own zone included), the line plays after the delay, unless the save says the narration was already heard.
// The save's flag is set and written before the wait, so a scene change during the wait loses the line and it
// still counts as heard. Without a loaded save the flag reads as not heard and nothing is written.
class ZoneVoiceLineTrigger : public VoiceLineTrigger {
public:
    platform::Ref<EnterZone> Zone;
    // This component's first trigger speaks even when the save says the narration was heard.
    bool IgnoreHeardFlag = false;

    // Handler of the enter zones' class-wide event while enabled.
    void OnZoneTriggered();

    // An empty zone is a null-reference error here.
    // Its own zone's event first, then the class-wide one: one triggering of its own zone runs the handler
    // twice, and the second call finds the line started.
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::SubscriptionList zoneEvents_;
};

}  // namespace corvane
