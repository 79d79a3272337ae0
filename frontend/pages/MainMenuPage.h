#pragma once

#include <vector>

#include "frontend/feedback/SelectOnOpen.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane {

// The main menu: the controls for a player with progress (continue) or for a new player, chosen once when the
// page starts, with the first shown control as the default selection.
class MainMenuPage : public MenuPage {
public:
    std::vector<platform::Ref<platform::GameObject>> NoProgressObjects;
    std::vector<platform::Ref<platform::GameObject>> ProgressObjects;
    platform::Ref<SelectOnOpen> Selection;

    // Shows one list and hides the other, then the page start. An empty list for the shown case raises an
    // index-out-of-range error before the page registers.
    void Start() override;

    // Loads the highest unlocked level.
    void Continue();
    void NewGame();
    static bool HasProgress();
};

}  // namespace corvane
