#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "presentation/effects/GhostCopyEffect.h"
#include "presentation/narration/VoiceLineTrigger.h"

namespace corvane {

// The narrator comments on the first ghost copy that its source spawns.
class EventVoiceLineTrigger : public VoiceLineTrigger {
public:
    platform::Ref<GhostCopyEffect> Source;

    // Handler of the source's Spawned event while enabled.
    void OnSourceEvent();

    // An empty source is a null-reference error here.
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription sourceEvent_;
};

}  // namespace corvane
