/*
 * Builds a chapter button from a prefab and ties its click to the index and callback supplied by
 * the caller.
 */
#include "frontend/pages/ChapterButton.h"

#include <utility>

#include "foundation/levels/LevelApi.h"
#include "platform/core/Instantiate.h"

namespace corvane {

using namespace corvane::platform;

Ref<GameObject> ChapterButton::Create(const Ref<ChapterButton>& prefab, const Ref<Transform>& parent, int chapterIndex,
                                      std::function<void(int)> chosen) {
    const Ref<ChapterButton> button = Instantiate(prefab, parent);
    // Added before the index and callback are set, which works because OnClick reads both only
    // when clicked. The check inside skips a button that has since been destroyed.
    button->Button->onClick().AddListener(button.Get(), [button] {
        if (button) {
            button->OnClick();
        }
    });
    button->ChapterIndex = chapterIndex;
    button->Chosen = std::move(chosen);
    button->Label->SetText(LevelApi::GetChapter(chapterIndex)->DisplayName());
    return button->gameObject();
}

void ChapterButton::OnClick() {
    if (Chosen) {
        Chosen(ChapterIndex);
    }
}

}  // namespace corvane
