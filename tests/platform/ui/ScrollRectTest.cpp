/*
 * Checks how a scroll view moves its content in response to normalized positions, drags, wheel
 * input, velocity and a linked scrollbar. The tests call the event handlers directly and then
 * advance frames with Tick, because inertia, spring-back and scrollbar updates happen per frame.
 * Results are read mainly as the content's anchored y, which is 0 at the top of the list and 200
 * at its bottom.
 */
#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// A 100 x 100 view at the world origin over a 100 x 300 list anchored to the view's top edge.
class UiScrollRectTest : public testing::EngineFixture {
protected:
    Ref<ScrollRect> scroll;
    Ref<RectTransform> content;
    std::vector<Vector2> changes;

    // Pinning the content's top edge and pivot to the view's top makes anchored y equal the
    // distance scrolled. The range is 300 - 100 = 200, with horizontal scrolling off.
    void SetUp() override {
        auto view = MakeObject("Scroll View");
        view->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 100));
        content = MakeObject("Content", view)->AddComponent<RectTransform>();
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetSizeDelta(Vector2(0, 300));
        content->SetAnchoredPosition(Vector2::zero());
        scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->onValueChanged().AddListener(this, [this](Vector2 position) { changes.push_back(position); });
    }

    // Handlers take the event by non-const reference, so callers keep the result in a named
    // variable before passing it on.
    PointerEventData Pointer(float x, float y) {
        PointerEventData data;
        data.position = Vector2(x, y);
        return data;
    }

    float ContentY() const { return content->anchoredPosition().y; }
};

// Normalized 1 is the top and 0 the bottom, so y = (1 - n) * 200; for 0.25 that is 150.
TEST_F(UiScrollRectTest, NormalizedPositionsMapToContentPositions) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(ContentY(), 150.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
    // Content no larger than the view: 0 when its bottom lies in view, 1 otherwise.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(UiScrollRectTest, SettingANormalizedPositionStopsThatAxis) {
    scroll->SetVelocity(Vector2(0, 500));
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    scroll->SetVelocity(Vector2(0, 500));
    // Shifts the content by just 0.001 units, which is too little to count as a move, so the
    // velocity survives.
    scroll->SetVerticalNormalizedPosition(0.5f + 0.001f / 200.0f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 500));
}

TEST_F(UiScrollRectTest, DraggingFollowsThePointerAndMeasuresVelocity) {
    auto begin = Pointer(0, 0);
    scroll->OnInitializePotentialDrag(begin);
    scroll->OnBeginDrag(begin);
    Tick();
    // The pointer has not moved since the drag began, so there is no velocity to measure.
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    auto move = Pointer(0, 8);
    scroll->OnDrag(move);
    EXPECT_FLOAT_EQ(ContentY(), 8.0f);
    Tick();
    // 8 units in one 1/64 s frame is 512 per second, blended in by 10 x the frame time.
    EXPECT_NEAR(scroll->velocity().y, 512.0f * 10.0f / 64.0f, 0.01f);
    scroll->OnEndDrag(move);
    const float released = scroll->velocity().y;
    // After release the content coasts on: the speed drops while y keeps growing past 8.
    Tick();
    EXPECT_LT(scroll->velocity().y, released);
    EXPECT_GT(ContentY(), 8.0f);
}

TEST_F(UiScrollRectTest, ElasticContentIsRubberBandedAndSpringsBack) {
    auto begin = Pointer(0, 0);
    scroll->OnBeginDrag(begin);
    auto pull = Pointer(0, -100);
    scroll->OnDrag(pull);
    // 100 past the top of a 100-high view moves (1 - 1 / 1.55) * 100.
    EXPECT_NEAR(ContentY(), -(1.0f - 1.0f / 1.55f) * 100.0f, 1e-3f);
    scroll->OnEndDrag(pull);
    // One second is enough for the spring to bring the content back to the top edge and for the
    // velocity to settle at exactly zero.
    TickSeconds(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
}

TEST_F(UiScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    auto begin = Pointer(0, 0);
    scroll->OnBeginDrag(begin);
    auto pull = Pointer(0, 500);
    scroll->OnDrag(pull);
    // The pointer asks for 500, but the content stops at the end of its 200 unit range.
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);
    auto wheel = Pointer(0, 0);
    wheel.scrollDelta = Vector2(0, 30);
    scroll->OnEndDrag(pull);
    // A positive vertical wheel delta scrolls back towards the top, so y goes from 200 to 170.
    scroll->OnScroll(wheel);
    EXPECT_FLOAT_EQ(ContentY(), 170.0f);
}

TEST_F(UiScrollRectTest, InertiaDeceleratesAtTheRatePerSecond) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity(Vector2(0, 100));
    Tick();
    // The velocity decays first and the reduced value then moves the content: 100 * 0.135^(1/64)
    // is about 96.9, which adds about 1.5 units in this frame.
    const float expected = 100.0f * std::pow(0.135f, 1.0f / 64.0f);
    EXPECT_NEAR(scroll->velocity().y, expected, 1e-3f);
    EXPECT_NEAR(ContentY(), 100.0f + expected / 64.0f, 1e-3f);
    ASSERT_FALSE(changes.empty());
    // Growing y means moving towards the bottom, so the reported normalized y falls below 0.5.
    EXPECT_LT(changes.back().y, 0.5f);
}

TEST_F(UiScrollRectTest, AFrameWithoutTimeMovesNothing) {
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity(Vector2(0, 100));
    // Runs one frame with a time step of zero; neither position nor velocity may change.
    Tick(1, 0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 100.0f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 100));
}

TEST_F(UiScrollRectTest, ScrollbarShowsTheVisibleShareAndDrivesTheContent) {
    auto bar = MakeObject("Scrollbar", scroll->gameObject())->AddComponent<Scrollbar>();
    bar->SetDirection(Scrollbar::Direction::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    Tick();
    // The handle's share is view height over content height, 100 / 300.
    EXPECT_NEAR(bar->size(), 1.0f / 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
    bar->SetValue(0.0f);
    EXPECT_FLOAT_EQ(ContentY(), 200.0f);

    scroll->SetVerticalScrollbarVisibility(ScrollRect::ScrollbarVisibility::AutoHide);
    // Content of 50 fits inside the view of 100, so there is nothing to scroll and the bar's
    // object is deactivated on the next frame.
    content->SetSizeDelta(Vector2(0, 50));
    Tick();
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(UiScrollRectTest, WheelScrollsOnTheOnlyEnabledAxis) {
    auto wheel = Pointer(0, 0);
    wheel.scrollDelta = Vector2(20, 0);
    scroll->OnScroll(wheel);
    // Horizontal wheel input is redirected to the vertical axis here. Its sign is not flipped,
    // unlike a vertical delta: 20 moves y to +20.
    EXPECT_FLOAT_EQ(ContentY(), 20.0f);
}

}  // namespace
}  // namespace corvane::platform
