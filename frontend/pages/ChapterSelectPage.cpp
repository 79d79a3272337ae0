/*
 * Turns the unlocked chapters of the level API into buttons each time the page opens, and gives a
 * chosen chapter's index to the level select page before asking the menu stack to open that page's
 * menu.
 */
#include "frontend/pages/ChapterSelectPage.h"

#include "foundation/levels/LevelApi.h"
#include "frontend/menu/MenuStack.h"
#include "frontend/pages/LevelSelectPage.h"
#include "platform/core/Instantiate.h"

namespace corvane {

using namespace corvane::platform;

void ChapterSelectPage::OnOpened(bool notify) {
    ClearButtons();
    const int chapterCount = LevelApi::ChapterCount();
    bool first = true;
    // The button keeps the callback after this method returns, so the callback holds a reference
    // it can test instead of a bare pointer to the page.
    const Ref<ChapterSelectPage> self(this);
    for (int i = 0; i < chapterCount; ++i) {
        if (!LevelApi::IsChapterUnlocked(i)) {
            continue;
        }
        const Ref<GameObject> button = ChapterButton::Create(ButtonPrefab, ButtonContainer, i, [self](int index) {
            if (self) {
                self->OnChapterChosen(index);
            }
        });
        if (first) {
            Selection->DefaultSelection = button;
            first = false;
        }
    }
    MenuPage::OnOpened(notify);
}

void ChapterSelectPage::OnChapterChosen(int index) {
    // The chapter must be set before the menu opens, because the level select falls back to
    // chapter 0 when it opens without one.
    LevelSelect->SetChapter(index);
    MenuStack::Open(LevelSelect->Menu);
}

void ChapterSelectPage::ClearButtons() {
    for (int i = ButtonContainer->childCount() - 1; i >= 0; --i) {
        Destroy(ButtonContainer->GetChild(i)->gameObject());
    }
}

}  // namespace corvane
