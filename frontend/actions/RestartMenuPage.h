#pragma once

#include "foundation/scenes/SceneLoadAsset.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"

namespace corvane {

// A page that offers to retry the level from the last checkpoint or to leave it (the death page).
class RestartMenuPage : public MenuPage {
public:
    // The scene CloseAndLeave loads.
    platform::Ref<SceneLoadAsset> SceneLoad;

    // Queues the close of this page's menu and reloads the level from the held checkpoint. Once per opening:
    // a second press before the page opens again (two in one frame) does nothing.
    void Restart();
    // Closes the page at once (the stack lists its menu until the scene change destroys the page), then loads
    // the scene. An unset scene load raises a null-reference error after the close.
    void CloseAndLeave();

    void OnOpened(bool notify) override;

private:
    struct Runtime {
        bool restartRequested = false;
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
