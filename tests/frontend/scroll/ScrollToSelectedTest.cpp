/*
 * Selects objects through the EventSystem and checks how far ScrollToSelected moves the content to
 * show them. The component reacts to the selection during a tick, so Select ticks once before a
 * test reads the content's y. That y runs from 0 at the top of the list to 200 at its bottom, and
 * item i covers 50 * i to 50 * i + 50 below the content's top.
 */
#include "frontend/scroll/ScrollToSelected.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A menu holding a 100 x 100 scroll view (no separate viewport) over a top-anchored 100 x 300 list of six
// 50-high items; the keeper sits on the menu and finds the view below it.
class ScrollToSelectedTest : public EngineFixture {
protected:
    void SetUp() override {
        auto menu = MakeObject("Menu");
        auto view = MakeObject("View", menu);
        view->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 100));
        content = MakeObject("Content", view)->AddComponent<RectTransform>();
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetSizeDelta(Vector2(0, 300));
        content->SetAnchoredPosition(Vector2::zero());
        for (int i = 0; i < 6; ++i) {
            auto item = MakeObject("Item", content->gameObject())->AddComponent<RectTransform>();
            item->SetAnchorMin(Vector2(0, 1));
            item->SetAnchorMax(Vector2(1, 1));
            item->SetPivot(Vector2(0.5f, 1));
            item->SetSizeDelta(Vector2(0, 50));
            item->SetAnchoredPosition(Vector2(0, -50.0f * static_cast<float>(i)));
            items.push_back(item->gameObject());
        }
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        // Added once the view exists below the menu, because the keeper has to find it there;
        // nothing in the setup assigns Scroll or Viewport.
        keeper = menu->AddComponent<ScrollToSelected>();
    }

    void Select(const Ref<GameObject>& target) {
        eventSystem->SetSelectedGameObject(target);
        Tick();
    }

    float ContentY() const { return content->anchoredPosition().y; }

    Ref<EventSystem> eventSystem = MakeComponent<EventSystem>("Event System");
    Ref<RectTransform> content;
    Ref<ScrollRect> scroll;
    Ref<ScrollToSelected> keeper;
    std::vector<Ref<GameObject>> items;
};

TEST_F(ScrollToSelectedTest, FindsTheViewBelowItAndItsRectangle) {
    EXPECT_EQ(keeper->Scroll, scroll);
    // With no separate viewport set, the scroll view's own rectangle takes its place.
    EXPECT_EQ(keeper->Viewport, scroll->GetComponent<RectTransform>());
}

TEST_F(ScrollToSelectedTest, BringsAControlOutsideTheViewToTheNearestEdge) {
    // Item 3 ends 200 below the content's top and the view is 100 high, so y = 200 - 100 = 100.
    // The view then shows 100 to 200, which already holds item 2 (100 to 150), while item 0 needs
    // y back at 0.
    Select(items[3]);
    EXPECT_NEAR(ContentY(), 100.0f, 0.02f);  // item 3's bottom on the view's bottom
    Select(items[2]);
    EXPECT_NEAR(ContentY(), 100.0f, 0.02f);  // already in view
    Select(items[0]);
    EXPECT_NEAR(ContentY(), 0.0f, 0.02f);  // item 0's top on the view's top
}

TEST_F(ScrollToSelectedTest, LeavesTheViewAloneForControlsItCannotOrNeedNotMove) {
    const auto outside = MakeObject("Outside")->AddComponent<RectTransform>();
    // Placed far below the view, so it would cause a scroll if the keeper did not ignore controls
    // outside the content.
    outside->SetAnchoredPosition(Vector2(0, -500));
    Select(outside->gameObject());
    EXPECT_EQ(ContentY(), 0.0f);

    Select(MakeObject("No Rect"));
    EXPECT_EQ(ContentY(), 0.0f);

    scroll->SetEnabled(false);
    // Item 5 covers 250 to 300 and would need y = 200, so an unmoved list shows that a disabled
    // scroll view is left alone.
    Select(items[5]);
    EXPECT_EQ(ContentY(), 0.0f);
}

TEST_F(ScrollToSelectedTest, ContentNoTallerThanTheViewIsNotMoved) {
    // With equal heights the hidden part is 100 - 100 = 0, and a normalized position computed by
    // dividing by it would be NaN. Item 4 still lies outside the view, so the keeper does have a
    // reason to try a move.
    content->SetSizeDelta(Vector2(0, 100));
    Select(items[4]);
    EXPECT_FALSE(std::isnan(ContentY()));
    EXPECT_EQ(ContentY(), 0.0f);
}

}  // namespace
}  // namespace corvane::testing
