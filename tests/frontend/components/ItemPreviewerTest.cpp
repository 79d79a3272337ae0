/*
 * Checks a previewer that keeps one model instance of the current item under an anchor, and the
 * page component that hands its item to it. Showing a different item destroys the old instance
 * before making the new one, while showing the current item again does nothing. Tests let a frame
 * pass before counting the anchor's children, so that destroyed instances are gone.
 */
#include "frontend/components/ItemPreviewer.h"

#include <gtest/gtest.h>

#include "frontend/components/PreviewItem.h"
#include "platform/core/Errors.h"
#include "tests/frontend/menu/MenuTestSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ItemPreviewerTest : public MenuFixture {
protected:
    ItemPreviewerTest() {
        previewer = MakeComponent<ItemPreviewer>("Previewer");
        previewer->Anchor = MakeObject("Anchor")->transform();
    }

    static Ref<PreviewItemAsset> MakeItem(const std::string& name) {
        auto item = ScriptableObject::CreateInstance<PreviewItemAsset>(name);
        // Each item gets its own prefab, since the previewer makes its instance from it.
        item->Prefab = GameObject::CreatePrefab(name + " Model");
        return item;
    }

    // Counts the anchor's children rather than asking the previewer, so an instance left behind
    // would be noticed.
    int Shown() const { return previewer->Anchor->childCount(); }

    Ref<ItemPreviewer> previewer;
};

TEST_F(ItemPreviewerTest, ShowsOneInstanceOfTheCurrentItemUnderTheAnchor) {
    auto crate = MakeItem("Crate");
    auto lamp = MakeItem("Lamp");
    previewer->Show(crate);
    // The repeated call has the current item and must not add a second instance.
    previewer->Show(crate);
    Tick();
    ASSERT_EQ(Shown(), 1);
    auto first = previewer->CurrentInstance;
    EXPECT_TRUE(first->activeInHierarchy());

    previewer->Show(lamp);
    Tick();
    // The reference was taken before the change and now reads as empty: the old object was
    // destroyed, not just hidden.
    EXPECT_FALSE(first);
    ASSERT_EQ(Shown(), 1);
    EXPECT_EQ(previewer->Anchor->GetChild(0)->gameObject(), previewer->CurrentInstance);
    EXPECT_EQ(previewer->CurrentItem, lamp);
}

TEST_F(ItemPreviewerTest, AnEmptyItemFailsAfterTheOldInstanceIsGone) {
    previewer->Show(MakeItem("Crate"));
    EXPECT_THROW(previewer->Show(nullptr), NullReferenceError);
    Tick();
    EXPECT_EQ(Shown(), 0);
    // The failed call had already stored the empty item as current, so this one counts as a repeat
    // and returns before it needs a prefab.
    EXPECT_NO_THROW(previewer->Show(nullptr)) << "now equal to the current item";
}

TEST_F(ItemPreviewerTest, APreviewItemShowsItselfWhenItsPageStartsOpenOrOnRequest) {
    auto crate = MakeItem("Crate");
    auto lamp = MakeItem("Lamp");
    auto openPage = MakePage(MakeMenu("Shop"), MenuStartState::StartOpen);
    auto onOpenPage = openPage->gameObject()->AddComponent<PreviewItem>();
    onOpenPage->Item = crate;
    auto closedPage = MakePage(MakeMenu("Gallery"), MenuStartState::StartClosed);
    auto onClosedPage = closedPage->gameObject()->AddComponent<PreviewItem>();
    onClosedPage->Item = lamp;
    Tick();
    // No test code assigns the previewer; the component finds it even on a page that starts
    // closed.
    EXPECT_EQ(onClosedPage->Previewer, previewer);
    // Both pages have had their frame, yet only the one that starts open showed its item.
    EXPECT_EQ(previewer->CurrentItem, crate);

    onClosedPage->ShowSelf();
    EXPECT_EQ(previewer->CurrentItem, lamp);
}

}  // namespace
}  // namespace corvane::testing
