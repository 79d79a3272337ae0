#include "frontend/pause/PausePage.h"

#include "foundation/input/InputService.h"
#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

void PausePage::OnMenuOpened() {
    if (!shown_) {
        savedTimeScale_ = Time::timeScale();
        shown_ = true;
    }
    Time::SetTimeScale(0.0f);
    InputService::SetGameplayInputEnabled(false);
    ShowSound.Post(gameObject());
}

void PausePage::OnMenuClosed() {
    shown_ = false;
    Time::SetTimeScale(savedTimeScale_);
    if (ForceNormalTimeOnHide) {
        Time::SetTimeScale(1.0f);
    }
    InputService::SetGameplayInputEnabled(true);
    HideSound.Post(gameObject());
}

}  // namespace corvane
