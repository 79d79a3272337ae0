#include "frontend/pause/PausePage.h"

#include "foundation/input/InputService.h"
#include "platform/core/Time.h"

namespace corvane {

using namespace corvane::platform;

void PausePage::OnMenuOpened() {
    if (!runtime_->shown) {
        runtime_->savedTimeScale = Time::timeScale();
        runtime_->shown = true;
    }
    Time::SetTimeScale(0.0f);
    InputService::SetGameplayInputEnabled(false);
    ShowSound.Post(gameObject());
}

void PausePage::OnMenuClosed() {
    // A hide without a show (a page that started open, or one already given back on disable) has nothing to
    // give back.
    if (runtime_->shown) {
        GiveBack();
    }
    HideSound.Post(gameObject());
}

void PausePage::OnDisable() {
    if (runtime_->shown) {
        GiveBack();
    }
}

void PausePage::GiveBack() {
    runtime_->shown = false;
    Time::SetTimeScale(ForceNormalTimeOnHide ? 1.0f : runtime_->savedTimeScale);
    // The input service may have left first in a teardown: what is gone needs nothing back.
    if (InputService::HasInstance()) {
        InputService::SetGameplayInputEnabled(true);
    }
}

}  // namespace corvane
