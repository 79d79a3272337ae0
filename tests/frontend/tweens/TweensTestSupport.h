#pragma once

#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {

// A paused game (time scale 0) with an event system, so every UI feedback has to run on unscaled time, and
// clicks go through the event system as a submit on the selected button.
class PausedUiFixture : public EngineFixture {
protected:
    PausedUiFixture() { platform::Time::SetTimeScale(0.0f); }

    void Click(const platform::Ref<platform::Button>& button) {
        eventSystem->SetSelectedGameObject(button->gameObject());
        eventSystem->SendSubmit();
    }

    platform::Ref<platform::EventSystem> eventSystem = MakeComponent<platform::EventSystem>("Event System");
};

}  // namespace corvane::testing
