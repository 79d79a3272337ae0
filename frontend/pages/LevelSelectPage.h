#pragma once

#include <cstdint>

#include "foundation/levels/Chapter.h"
#include "foundation/localization/LocalizedText.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace corvane {

// Browses the levels of one chapter: preview, the level's number, the player's progress, a completed marker,
// previous and next, and play. Shown numbers are global level indices plus one.
class LevelSelectPage : public MenuPage {
public:
    platform::Ref<platform::Selectable> PreviousButton;
    platform::Ref<platform::Selectable> NextButton;
    platform::Ref<platform::GameObject> PlayButton;
    platform::Ref<platform::Image> PreviewImage;
    // One argument: the level's number.
    platform::Ref<LocalizedText> LevelNumberText;
    // Two arguments: the level's number and the highest unlocked level's number.
    platform::Ref<LocalizedText> ProgressText;
    platform::Ref<platform::GameObject> CompletedMarker;
    // The chapter browsed; empty while the page is closed.
    platform::Ref<corvane::Chapter> Chapter;
    // Local index of the shown level in the chapter.
    std::int32_t SelectedIndex = 0;

    // Empty for an index out of range (after the level API's warning).
    void SetChapter(int index);
    // Opens on the highest unlocked level when it is in the chapter, else on its first level; chapter 0 when
    // none was set since the page last closed.
    void OnOpened(bool notify) override;
    void OnClosed(bool notify) override;
    // Shows the level at the local index; an index outside the chapter raises an index-out-of-range error.
    void Show(int localIndex);
    bool PlaySelected();
    void Next();
    void Previous();

private:
    const platform::Ref<LevelDefinition>& LevelAt(int localIndex) const;
};

}  // namespace corvane
