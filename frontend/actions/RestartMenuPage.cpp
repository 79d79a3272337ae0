#include "frontend/actions/RestartMenuPage.h"

#include "foundation/levels/LevelApi.h"
#include "frontend/menu/MenuStack.h"

namespace corvane {

void RestartMenuPage::Restart() {
    MenuStack::Close(Menu);
    LevelApi::Restart(false);
}

void RestartMenuPage::CloseAndLeave() {
    Close();
    SceneLoad->Load();
}

}  // namespace corvane
