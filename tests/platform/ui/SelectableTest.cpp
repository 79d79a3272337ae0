/*
 * Checks selection, directional navigation, button clicks and slider values for interactive
 * controls. Controls are laid out at known positions under one canvas object, and an event system
 * holds the current selection and forwards moves and submits to it. Moves either change the
 * selection or, on a slider's own axis, step its value. Tests that care about order or about the
 * number of notifications collect them in a vector or counter and compare it at the end.
 */
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "tests/support/EngineFixture.h"

namespace corvane::platform {
namespace {

// Records the selection events its object receives.
class SelectionRecorder : public Behaviour, public ISelectHandler, public IDeselectHandler {
public:
    // Must point to a vector before the object is first selected or deselected, because both
    // handlers write through it.
    std::vector<std::string>* events = nullptr;
    // When set, OnSelect asks for an empty selection while the selection change is still in
    // progress.
    bool reselectOnSelect = false;

    void OnSelect(BaseEventData& data) override {
        events->push_back("select " + name());
        if (reselectOnSelect) {
            data.eventSystem()->SetSelectedGameObject(Ref<GameObject>());
        }
    }
    void OnDeselect(BaseEventData&) override { events->push_back("deselect " + name()); }
};

// The event system is a member, so it exists before a test body creates or selects controls.
class UiSelectableTest : public testing::EngineFixture {
protected:
    Ref<EventSystem> eventSystem = MakeComponent<EventSystem>("EventSystem");
    Ref<GameObject> canvas = MakeObject("Canvas");

    // Builds an 80 x 30 control centred on (x, y). The rect is sized and placed before the control
    // component is added, and navigation tests depend on these positions.
    template <class T = Button>
    Ref<T> MakeControl(const std::string& name, float x, float y) {
        auto object = MakeObject(name, canvas);
        auto rect = object->AddComponent<RectTransform>();
        rect->SetSizeDelta(Vector2(80, 30));
        rect->SetAnchoredPosition(Vector2(x, y));
        return object->AddComponent<T>();
    }
};

// Pins the numeric values, so reordering the enumerators fails here.
TEST_F(UiSelectableTest, MoveDirectionsHaveTheEngineValues) {
    EXPECT_EQ(static_cast<int>(MoveDirection::Left), 0);
    EXPECT_EQ(static_cast<int>(MoveDirection::Up), 1);
    EXPECT_EQ(static_cast<int>(MoveDirection::Right), 2);
    EXPECT_EQ(static_cast<int>(MoveDirection::Down), 3);
}

TEST_F(UiSelectableTest, AutomaticNavigationPicksTheNearestControlInTheMoveDirection) {
    auto left = MakeControl("Left", -200, 0);
    auto middle = MakeControl("Middle", 0, 0);
    auto right = MakeControl("Right", 200, 0);
    auto farRight = MakeControl("FarRight", 400, 0);
    auto below = MakeControl("Below", 10, -100);

    middle->Select();
    ASSERT_EQ(eventSystem->currentSelectedGameObject(), middle->gameObject());
    // Right at x 200 and FarRight at x 400 both lie in this direction; the nearer one wins.
    EXPECT_TRUE(eventSystem->SendMove(MoveDirection::Right));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), right->gameObject());
    // Two moves are needed to get from Right back through Middle to Left.
    eventSystem->SendMove(MoveDirection::Left);
    eventSystem->SendMove(MoveDirection::Left);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), left->gameObject());
    // Nothing lies above Left, so the selection stays where it is.
    eventSystem->SendMove(MoveDirection::Up);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), left->gameObject());

    middle->Select();
    eventSystem->SendMove(MoveDirection::Down);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), below->gameObject());
    (void)farRight;
}

// Three nearer controls are each ruled out for a different reason: not interactable, navigation
// mode None, and a canvas group that blocks interaction. The search goes on past them to Target at
// x 400.
TEST_F(UiSelectableTest, NavigationSkipsControlsThatCannotTakeIt) {
    auto middle = MakeControl("Middle", 0, 0);
    auto disabled = MakeControl("Disabled", 100, 0);
    auto unnavigable = MakeControl("Unnavigable", 200, 0);
    auto grouped = MakeControl("Grouped", 300, 0);
    auto target = MakeControl("Target", 400, 0);
    disabled->SetInteractable(false);
    Navigation none;
    none.mode = Navigation::Mode::None;
    unnavigable->SetNavigation(none);
    grouped->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);

    EXPECT_FALSE(grouped->IsInteractable());
    EXPECT_EQ(middle->FindSelectableOnRight(), target);
}

TEST_F(UiSelectableTest, ExplicitAndRestrictedModes) {
    auto a = MakeControl("A", 0, 0);
    auto b = MakeControl("B", 100, 0);
    auto c = MakeControl("C", 0, -100);
    Navigation explicitNav;
    explicitNav.mode = Navigation::Mode::Explicit;
    explicitNav.selectOnRight = c;
    a->SetNavigation(explicitNav);
    // Explicit mode follows the assigned link: C is returned for right although B is the one lying
    // there. Down has no link, so it finds nothing even though C is below.
    EXPECT_EQ(a->FindSelectableOnRight(), c);
    EXPECT_FALSE(a->FindSelectableOnDown());

    Navigation vertical;
    vertical.mode = Navigation::Mode::Vertical;
    a->SetNavigation(vertical);
    // Vertical mode looks for neighbours by position again, but not sideways.
    EXPECT_FALSE(a->FindSelectableOnRight());
    EXPECT_EQ(a->FindSelectableOnDown(), c);
    (void)b;
}

TEST_F(UiSelectableTest, WrapAroundPicksTheFurthestControlOnTheOtherSide) {
    auto first = MakeControl("First", 0, 0);
    MakeControl("Second", 0, -50);
    auto third = MakeControl("Third", 0, -100);
    Navigation wrapping;
    wrapping.mode = Navigation::Mode::Vertical;
    wrapping.wrapAround = true;
    third->SetNavigation(wrapping);
    // Nothing lies below Third, so the search wraps to the opposite side. First is 100 away and
    // Second 50, and the further one is taken, which makes the move go from the bottom of the
    // column to its top.
    EXPECT_EQ(third->FindSelectableOnDown(), first);
}

TEST_F(UiSelectableTest, SelectionChangesDeselectFirstAndRefuseReentry) {
    std::vector<std::string> events;
    auto a = MakeControl("A", 0, 0);
    auto b = MakeControl("B", 100, 0);
    auto recorderA = a->gameObject()->AddComponent<SelectionRecorder>();
    auto recorderB = b->gameObject()->AddComponent<SelectionRecorder>();
    recorderA->events = &events;
    recorderB->events = &events;

    eventSystem->SetSelectedGameObject(a->gameObject());
    // Selecting the object that is already selected sends no events, so "select A" appears once in
    // the list.
    eventSystem->SetSelectedGameObject(a->gameObject());
    recorderB->reselectOnSelect = true;
    // A is told first that it lost the selection, then B that it gained it. B's handler then tries
    // to clear the selection; that nested call is refused with an error log, and B stays selected.
    eventSystem->SetSelectedGameObject(b->gameObject());
    EXPECT_EQ(events, (std::vector<std::string>{"select A", "deselect A", "select B"}));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), b->gameObject());
    EXPECT_TRUE(log().Contains(LogType::Error, "while already selecting"));
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
}

TEST_F(UiSelectableTest, LosingInteractionDeselects) {
    auto a = MakeControl("A", 0, 0);
    a->Select();
    // Turning interaction off on the selected control also clears the event system's selection.
    a->SetInteractable(false);
    EXPECT_FALSE(eventSystem->currentSelectedGameObject());
    EXPECT_EQ(a->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UiSelectableTest, CurrentEventSystemFollowsEnableAndDestroy) {
    EXPECT_EQ(EventSystem::current(), eventSystem);
    auto second = MakeComponent<EventSystem>("Second");
    // A second event system does not take over while the first is still enabled.
    EXPECT_EQ(EventSystem::current(), eventSystem);
    // Disabling the current one hands the role to the next enabled event system.
    eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), second);
    Destroy(second->gameObject());
    // The frame lets the destruction take effect. The first system is still disabled, so no
    // current one remains.
    Tick();
    EXPECT_FALSE(EventSystem::current());
}

TEST_F(UiSelectableTest, DisabledSelectablesLeaveTheList) {
    auto a = MakeControl("A", 0, 0);
    // Compares with an earlier count, so the test does not depend on how many selectables exist in
    // total.
    const auto before = Selectable::allSelectables().size();
    a->SetEnabled(false);
    EXPECT_EQ(Selectable::allSelectables().size(), before - 1);
}

TEST_F(UiSelectableTest, ButtonClicksOnSubmitAndLeftClickWhileInteractable) {
    auto button = MakeControl("Play", 0, 0);
    int clicks = 0;
    int other = 0;
    // The first argument is the key under which a listener is registered, and RemoveListener uses
    // the same key to drop it. Addresses of the two counters serve as distinct keys.
    button->onClick().AddListener(&clicks, [&clicks] { ++clicks; });
    button->onClick().AddListener(&other, [&other] { ++other; });
    button->onClick().RemoveListener(&other);

    button->Select();
    eventSystem->SendSubmit();
    PointerEventData left{eventSystem};
    button->OnPointerClick(left);
    PointerEventData right{eventSystem};
    right.button = PointerEventData::InputButton::Right;
    button->OnPointerClick(right);
    button->SetInteractable(false);
    button->OnPointerClick(left);
    // The submit and the first left click count. The right click does not, nor does the left click
    // after interaction is turned off.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(other, 0);
}

// Reuses the selectable fixture, so the slider lives under the same canvas and event system and
// can take part in navigation.
class UiSliderTest : public UiSelectableTest {
protected:
    Ref<Slider> slider = MakeControl<Slider>("Volume", 0, 0);
    std::vector<float> changes;
    void SetUp() override {
        // The range is widened to 0..100 before the listener is added, so changes starts out free
        // of setup events.
        slider->SetMaxValue(100);
        slider->onValueChanged().AddListener(this, [this](float value) { changes.push_back(value); });
    }
};

TEST_F(UiSliderTest, ValueIsClampedAndEventsFireOnlyOnChange) {
    slider->SetValue(150);
    slider->SetValue(100);
    slider->SetValue(-5);
    slider->SetValueWithoutNotify(40);
    slider->SetValue(40);
    // 150 is clamped to 100 and reported; 100 is then no change; -5 is clamped to 0 and reported.
    // 40 is set silently, so setting it again is no change either.
    EXPECT_EQ(changes, (std::vector<float>{100, 0}));
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
}

TEST_F(UiSliderTest, WholeNumbersRoundAndRangeChangesReclamp) {
    slider->SetWholeNumbers(true);
    slider->SetValue(41.6f);
    EXPECT_FLOAT_EQ(slider->value(), 42.0f);
    // Lowering the maximum below the current value pulls 42 down to 30 and notifies the listener
    // as a normal change would.
    slider->SetMaxValue(30);
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
    EXPECT_EQ(changes, (std::vector<float>{42, 30}));
    // The minimum now exceeds the maximum of 30; the value ends up at the minimum.
    slider->SetMinValue(35);
    EXPECT_FLOAT_EQ(slider->value(), 35.0f);
}

TEST_F(UiSliderTest, HorizontalMovesStepTheValueAndVerticalMovesNavigate) {
    auto below = MakeControl("Below", 0, -100);
    slider->SetWholeNumbers(true);
    slider->SetValue(50);
    slider->Select();
    // With whole numbers on, a move along the slider's axis changes the value by 1 and keeps the
    // selection, so the next moves still reach the slider.
    eventSystem->SendMove(MoveDirection::Right);
    EXPECT_FLOAT_EQ(slider->value(), 51.0f);
    eventSystem->SendMove(MoveDirection::Left);
    eventSystem->SendMove(MoveDirection::Left);
    EXPECT_FLOAT_EQ(slider->value(), 49.0f);
    // A move across the axis is not used for the value and goes to navigation instead.
    eventSystem->SendMove(MoveDirection::Down);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), below->gameObject());
}

TEST_F(UiSliderTest, DraggingAlongTheTrackSetsTheValue) {
    auto track = MakeObject("Track", slider->gameObject())->AddComponent<RectTransform>();
    // Stretched anchors with a zero size delta make the track exactly as large as the slider's 80
    // x 30 rect.
    track->SetAnchorMin(Vector2(0, 0));
    track->SetAnchorMax(Vector2(1, 1));
    track->SetSizeDelta(Vector2::zero());
    auto handle = MakeObject("Handle", track->gameObject())->AddComponent<RectTransform>();
    slider->SetHandleRect(handle);
    PointerEventData drag{eventSystem};
    drag.position = Vector2(20, 0);  // track spans x -40..40 around the slider's centre
    slider->OnDrag(drag);
    // (20 + 40) / 80 = 0.75 of the track, which is 75 on the 0..100 range. The handle's anchor
    // moves to the same fraction.
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.75f);
}

}  // namespace
}  // namespace corvane::platform
