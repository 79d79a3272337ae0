#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/Ref.h"

namespace corvane {

// A page that offers to retry the level from the last checkpoint or to leave it (the death page).
class RestartMenuPage : public MenuPage {
public:
    // The scene CloseAndLeave loads.
    platform::Ref<SceneLoadAsset> SceneLoad;

    // Queues the close of this page's menu and reloads the level from the held checkpoint.
    void Restart();
    // Closes the page at once (the stack lists its menu until the scene change destroys the page), then loads
    // the scene. An unset scene load raises a null-reference error after the close.
    void CloseAndLeave();
};

}  // namespace corvane
