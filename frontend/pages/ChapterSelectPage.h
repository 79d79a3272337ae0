#pragma once

#include "frontend/feedback/SelectOnOpen.h"
#include "frontend/menu/MenuPage.h"
#include "frontend/pages/ChapterButton.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace corvane {

class LevelSelectPage;

// Lists the chapters the player has reached as buttons, rebuilt each time the page opens; choosing one opens
// the level select on that chapter.
class ChapterSelectPage : public MenuPage {
public:
    platform::Ref<ChapterButton> ButtonPrefab;
    platform::Ref<platform::Transform> ButtonContainer;
    platform::Ref<LevelSelectPage> LevelSelect;
    platform::Ref<SelectOnOpen> Selection;

    // Destroys the old buttons and creates one per unlocked chapter (chapter 0 always), the first becoming the
    // default selection, before the base notification selects it.
    void OnOpened(bool notify) override;
    void OnChapterChosen(int index);
    // Destroys every child of the container at the end of the frame, last child first.
    void ClearButtons();
};

}  // namespace corvane
