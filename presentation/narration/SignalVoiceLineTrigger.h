#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "presentation/narration/VoiceLineTrigger.h"
#include "puzzle/signals/SignalSource.h"

namespace corvane {

// The narrator comments on the first time a signal turns on; turning off never counts.
class SignalVoiceLineTrigger : public VoiceLineTrigger {
public:
    platform::Ref<SignalSource> Source;

    // Handler of the source's StateChanged event while enabled.
    void OnStateChanged(bool on);

    // An empty source is a null-reference error here.
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription stateChanged_;
};

}  // namespace corvane
