#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/TMP_Text.h"
#include "puzzle/signals/SignalDelay.h"

namespace corvane {

// Shows the time left of a signal delay, refreshed every frame.
class CounterText : public platform::Behaviour {
public:
    // Seconds with one decimal, under the current culture.
    static constexpr const char* kFormat = "{0:F1}";

    // Both must be assigned: a missing one is a null-reference error every frame.
    platform::Ref<SignalDelay> delaySource;
    platform::Ref<platform::TMP_Text> text;

    void Update() override;
};

}  // namespace corvane
