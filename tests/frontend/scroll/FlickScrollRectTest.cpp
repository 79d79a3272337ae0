/*
 * Feeds hand-made pointer events straight into FlickScrollRect and checks which content moves and
 * with what velocity. A drag passes through OnInitializePotentialDrag, OnBeginDrag, OnDrag and
 * OnEndDrag in that order. The beginning picks the pointer to follow and decides from the delta
 * whether the view keeps the drag or routes it to ParentScroll; the end boosts the release
 * velocity by its speed. Because the row lies inside the list, a drag on the row can move either
 * content.
 */
#include "frontend/scroll/FlickScrollRect.h"

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// A vertical-only list (100 x 100 view over 100 x 300 content, top-anchored) holding a horizontal-only row
// (100 x 50 view over 300 x 50 content, left-anchored) that names the list as its parent.
class FlickScrollRectTest : public EngineFixture {
protected:
    // Both anchors and the pivot get the same point, so an anchored position of zero lays that
    // point of the content on the same point of the view: the top centre for {0.5, 1}, the middle
    // of the left edge for {0, 0.5}. A drag's offset can then be read straight from the anchored
    // position.
    Ref<FlickScrollRect> MakeView(const std::string& name, const Ref<GameObject>& parent, Vector2 viewSize,
                                  Vector2 anchor, Vector2 contentSize) {
        auto view = MakeObject(name, parent);
        view->AddComponent<RectTransform>()->SetSizeDelta(viewSize);
        auto content = MakeObject(name + " Content", view)->AddComponent<RectTransform>();
        content->SetAnchorMin(anchor);
        content->SetAnchorMax(anchor);
        content->SetPivot(anchor);
        content->SetSizeDelta(contentSize);
        content->SetAnchoredPosition(Vector2::zero());
        auto scroll = view->AddComponent<FlickScrollRect>();
        scroll->SetContent(content);
        return scroll;
    }

    static PointerEventData Pointer(Vector2 position, Vector2 delta = {}, int pointerId = 0) {
        PointerEventData data;
        data.position = position;
        data.delta = delta;
        data.pointerId = pointerId;
        return data;
    }

    // Begins a drag at the origin with `delta`, moves the pointer to `delta` and releases it there.
    static void DragBy(FlickScrollRect& scroll, Vector2 delta) {
        // The begin event lies at the origin but already carries the full delta, because the axis
        // is chosen there, before the first move.
        auto begin = Pointer(Vector2::zero(), delta);
        scroll.OnInitializePotentialDrag(begin);
        scroll.OnBeginDrag(begin);
        auto move = Pointer(delta, delta);
        scroll.OnDrag(move);
        scroll.OnEndDrag(move);
    }

    // Must be declared before the row, whose initializer reads list->content(); members are
    // initialized in declaration order.
    Ref<FlickScrollRect> list = MakeView("List", {}, {100, 100}, {0.5f, 1.0f}, {100, 300});
    Ref<FlickScrollRect> row = MakeView("Row", list->content()->gameObject(), {100, 50}, {0.0f, 0.5f}, {300, 50});

    void SetUp() override {
        list->SetHorizontal(false);
        row->SetVertical(false);
        row->ParentScroll = list;
    }

    Vector2 ListPosition() const { return list->content()->anchoredPosition(); }
    Vector2 RowPosition() const { return row->content()->anchoredPosition(); }
};

TEST_F(FlickScrollRectTest, CrossAxisDragsGoToTheParentAndOthersStay) {
    // The vertical part is larger (8 against 1) and the row scrolls only horizontally, so the list
    // takes the drag. It moves by 8 in y and drops the 1 in x, its disabled axis.
    DragBy(*row, {1, 8});
    EXPECT_EQ(ListPosition(), Vector2(0, 8));
    EXPECT_EQ(RowPosition(), Vector2::zero());
    EXPECT_FALSE(row->RouteToParent);

    DragBy(*row, {-8, 1});
    EXPECT_EQ(RowPosition(), Vector2(-8, 0));
    EXPECT_EQ(ListPosition(), Vector2(0, 8));

    // An exactly diagonal drag stays with the view it started on.
    DragBy(*row, {-4, 4});
    EXPECT_EQ(RowPosition(), Vector2(-12, 0));
    EXPECT_EQ(ListPosition(), Vector2(0, 8));
}

TEST_F(FlickScrollRectTest, RoutedDragWhoseParentDiesEndsOnTheInnerView) {
    auto begin = Pointer(Vector2::zero(), {0, 8}, 3);
    row->OnBeginDrag(begin);
    EXPECT_TRUE(row->RouteToParent);
    // Destroys the list's scroll component and not its object; the row hangs below that object and
    // has to survive for the rest of the test.
    Object::DestroyImmediate(list.Get());

    auto move = Pointer({0, 8}, {0, 8}, 3);
    row->OnDrag(move);
    EXPECT_EQ(RowPosition(), Vector2::zero());
    row->SetVelocity({100, 0});
    row->OnEndDrag(move);
    EXPECT_FALSE(row->RouteToParent);
    EXPECT_EQ(row->DragPointerId(), -1);
    // The velocity grows from 100 to 120, so the row applies its own release boost when the parent
    // that held the drag is gone.
    EXPECT_EQ(row->velocity(), Vector2(120, 0));
}

TEST_F(FlickScrollRectTest, FollowsOnlyThePointerThatBeganTheDrag) {
    // The id is 0 before any drag, whereas a finished drag leaves -1, as the test above checks.
    EXPECT_EQ(row->DragPointerId(), 0);
    auto begin = Pointer(Vector2::zero(), {-1, 0}, 1);
    row->OnBeginDrag(begin);
    EXPECT_EQ(row->DragPointerId(), 1);

    auto otherFinger = Pointer({-30, 0}, {-30, 0}, 2);
    row->OnDrag(otherFinger);
    EXPECT_EQ(RowPosition(), Vector2::zero());
    // This event has the right pointer id but the wrong button, so the id alone is not enough to
    // move the content.
    auto rightButton = Pointer({-30, 0}, {-30, 0}, 1);
    rightButton.button = PointerEventData::InputButton::Right;
    row->OnDrag(rightButton);
    EXPECT_EQ(RowPosition(), Vector2::zero());

    auto ownFinger = Pointer({-10, 0}, {-10, 0}, 1);
    // The result is -10 and not -40 or -70: the ignored events left nothing behind that a later
    // move could pick up.
    row->OnDrag(ownFinger);
    EXPECT_EQ(RowPosition(), Vector2(-10, 0));
}

TEST_F(FlickScrollRectTest, APressKeepsTheGlideAndABeginningDragStopsIt) {
    row->SetVelocity({-200, 0});
    auto press = Pointer(Vector2::zero(), {-1, 0});
    row->OnInitializePotentialDrag(press);
    EXPECT_EQ(row->velocity(), Vector2(-200, 0));
    // The velocity is cleared here and not on the press, so a press that never becomes a drag
    // leaves the content gliding.
    row->OnBeginDrag(press);
    EXPECT_EQ(row->velocity(), Vector2::zero());
}

struct BoostCase {
    float lowSpeed;
    float highSpeed;
    Vector2 velocity;
    Vector2 expected;
};

// The two boosts are left as the component sets them, which the cases show to be 1 and 3. Between
// LowSpeed and HighSpeed the boost grows linearly with the length of the velocity: (300, 400) has
// length 500, half of 1000, so the boost is 1 + 0.5 * 2 = 2 and the result (600, 800). Equal
// speeds leave no range to interpolate over and need a rule of their own.
TEST_F(FlickScrollRectTest, ReleaseVelocityIsBoostedBySpeed) {
    const BoostCase cases[] = {
        {0, 1000, {0, 0}, {0, 0}},
        {0, 1000, {300, 400}, {600, 800}},  // 500: halfway to the high boost
        {0, 1000, {1000, 0}, {3000, 0}},
        {0, 1000, {0, -4000}, {0, -12000}},  // past HighSpeed the boost stays at its top
        {200, 600, {100, 0}, {100, 0}},      // below LowSpeed: LowSpeedBoost
        {500, 500, {900, 0}, {900, 0}},      // equal speeds: LowSpeedBoost whatever the speed
    };
    for (const auto& c : cases) {
        row->LowSpeed = c.lowSpeed;
        row->HighSpeed = c.highSpeed;
        row->SetVelocity(c.velocity);
        // ApplyFlickBoost returns the boosted x and also stores the whole vector, so y is read
        // back from the view.
        EXPECT_FLOAT_EQ(row->ApplyFlickBoost(), c.expected.x) << c.velocity.x << "," << c.velocity.y;
        EXPECT_FLOAT_EQ(row->velocity().y, c.expected.y);
    }
}

TEST_F(FlickScrollRectTest, AFlickGlidesFartherThanTheSameDragWithoutBoost) {
    const auto flick = [&](float highSpeedBoost) {
        // Content 1000 wide in a view of 100 leaves 900 to scroll, room for the glide after the
        // drag.
        auto view = MakeView("Flick", {}, {100, 50}, {0.0f, 0.5f}, {1000, 50});
        view->SetVertical(false);
        view->HighSpeedBoost = highSpeedBoost;
        auto begin = Pointer(Vector2::zero(), {-1, 0});
        view->OnBeginDrag(begin);
        // Ticks between the events let the view derive a velocity from the content's movement,
        // which the release then boosts.
        Tick();
        PointerEventData move;
        for (int frame = 1; frame <= 3; ++frame) {
            move = Pointer({-16.0f * static_cast<float>(frame), 0}, {-16, 0});
            view->OnDrag(move);
            Tick();
        }
        view->OnEndDrag(move);
        TickSeconds(0.25f);
        return view->content()->anchoredPosition().x;
    };
    const float plain = flick(1.0f);
    const float boosted = flick(3.0f);
    // Three moves of 16 carry the content to -48, so anything beyond that is glide. A high boost
    // of 1 equals the low one and leaves the velocity as it is.
    EXPECT_LT(plain, -48.0f);
    EXPECT_LT(boosted, plain);
}

TEST_F(FlickScrollRectTest, ALoopOfParentsDoesNotRecurse) {
    auto other = MakeView("Other", {}, {100, 100}, {0.0f, 0.5f}, {300, 100});
    other->SetVertical(false);
    other->ParentScroll = row;
    // Row and other now name each other as parent, and both scroll only horizontally. A vertical
    // drag crosses the axis of both, so passing it on without a limit would never end; instead it
    // moves nothing and leaves neither view routing.
    row->ParentScroll = other;
    auto begin = Pointer(Vector2::zero(), {0, 8});
    row->OnInitializePotentialDrag(begin);
    row->OnBeginDrag(begin);
    auto move = Pointer({0, 8}, {0, 8});
    row->OnDrag(move);
    row->OnEndDrag(move);
    EXPECT_FALSE(row->RouteToParent);
    EXPECT_FALSE(other->RouteToParent);
    EXPECT_EQ(RowPosition(), Vector2::zero());
}

TEST_F(FlickScrollRectTest, NormalizedPositionMovesTheLocalPositionAndStopsThatAxis) {
    const Vector3 before = list->content()->transform()->localPosition();
    list->SetVelocity({0, 300});
    list->SetVerticalNormalizedPosition(0.0f);
    // Content of 300 in a view of 100 hides 200. Starting at the top, which is 1, a normalized
    // position of 0 moves the content up by all 200.
    EXPECT_FLOAT_EQ(list->content()->transform()->localPosition().y, before.y + 200.0f);
    EXPECT_EQ(list->velocity(), Vector2::zero());

    // A move of no more than 0.01 is not made and keeps the velocity.
    list->SetVelocity({0, 300});
    // 0.00004 of the 200 hidden units is 0.008, under the 0.01 limit, so the content stays put and
    // the position still reads 0.
    list->SetVerticalNormalizedPosition(0.00004f);
    EXPECT_EQ(list->velocity(), Vector2(0, 300));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
}  // namespace corvane::testing
