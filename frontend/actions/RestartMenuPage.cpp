#include "frontend/actions/RestartMenuPage.h"

#include "foundation/levels/LevelApi.h"
#include "frontend/menu/MenuStack.h"

namespace corvane {

void RestartMenuPage::Restart() {
    // The close is queued, so the page stays open until the stack's next update: a second close would find
    // its menu gone.
    if (runtime_->restartRequested) {
        return;
    }
    runtime_->restartRequested = true;
    MenuStack::Close(Menu);
    LevelApi::Restart(false);
}

void RestartMenuPage::OnOpened(bool notify) {
    runtime_->restartRequested = false;
    MenuPage::OnOpened(notify);
}

void RestartMenuPage::CloseAndLeave() {
    Close();
    SceneLoad->Load();
}

}  // namespace corvane
