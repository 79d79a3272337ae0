/*
 * Checks a scroller that moves a text at a steady speed, and the screen built on it that ends by a
 * skip key or by reaching the end of the text. Both ways out raise the closed event and load a
 * scene, and the tests count these to show that they happen once. The screen is assembled while
 * inactive, because enabling it announces it, enables the skip action and locks the cursor.
 */
#include "frontend/components/AutoScroll.h"

#include <gtest/gtest.h>

#include "frontend/components/AutoScrollScreen.h"
#include "platform/core/Time.h"
#include "platform/system/Cursor.h"
#include "tests/frontend/pause/PauseFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Counts the loads asked for instead of performing them, so the screen under test survives its own
// exit.
class RecordingSceneLoad : public SceneLoadAsset {
public:
    using SceneLoadAsset::SceneLoadAsset;
    int loads = 0;
    void Load() override { ++loads; }
};

// A 100 x 100 view over a 300 tall text, scrolled to its top (vertical position 1), free to run past its ends.
class AutoScrollTest : public PauseFixture {
protected:
    Ref<ScrollRect> MakeScroll(const Ref<GameObject>& view) {
        view->AddComponent<RectTransform>()->SetSizeDelta(Vector2(100, 100));
        auto content = MakeObject("Content", view)->AddComponent<RectTransform>();
        // Anchored to the top edge and stretched across the view, so the size below means no extra
        // width and a height of 300. That leaves 300 - 100 = 200 units to scroll between position
        // 1 at the top and 0 at the bottom.
        content->SetAnchorMin(Vector2(0, 1));
        content->SetAnchorMax(Vector2(1, 1));
        content->SetPivot(Vector2(0.5f, 1));
        content->SetSizeDelta(Vector2(0, 300));
        auto scroll = view->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(ScrollRect::MovementType::Unrestricted);
        return scroll;
    }

    // Built inactive so that the fields are set before its first enable.
    Ref<AutoScrollScreen> MakeScreen() {
        auto object = MakeObject("Credits");
        object->SetActive(false);
        screen = object->AddComponent<AutoScrollScreen>();
        screen->Scroll = MakeScroll(object);
        // The position runs from 1 down to 0, so the end counts as reached shortly before the true
        // bottom.
        screen->EndThreshold = 0.1f;
        screen->SceneLoad = load = ScriptableObject::CreateInstance<RecordingSceneLoad>("Main Menu");
        screen->SkipAction = skip = KeyAction("escape");
        // The events belong to the class and not to one screen, so listeners can be added before
        // the screen is enabled and catch its first showing.
        AutoScrollScreen::Shown.Add(this, [this] { ++shown; });
        AutoScrollScreen::Closed.Add(this, [this] { ++closed; });
        object->SetActive(true);
        return screen;
    }

    Ref<AutoScrollScreen> screen;
    Ref<RecordingSceneLoad> load;
    Ref<InputActionReference> skip;
    int shown = 0;
    int closed = 0;
};

TEST_F(AutoScrollTest, ScrollsByScaledTimeFromItsStartPositionWithoutClamping) {
    auto object = MakeObject("Credits");
    auto autoScroll = object->AddComponent<AutoScroll>();
    autoScroll->Scroll = MakeScroll(object);
    autoScroll->Speed = -0.5f;
    autoScroll->StartPosition = 0.25f;
    autoScroll->ResetPosition();
    EXPECT_NEAR(autoScroll->Scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);

    Tick(1, 0.2f);
    // 0.25 - 0.5 * 0.2 = 0.15.
    EXPECT_NEAR(autoScroll->Scroll->verticalNormalizedPosition(), 0.15f, 1e-4f);
    // At time scale 0 a frame of the same length must not move the text.
    Time::SetTimeScale(0.0f);
    Tick(1, 0.2f);
    EXPECT_NEAR(autoScroll->Scroll->verticalNormalizedPosition(), 0.15f, 1e-4f);
    Time::SetTimeScale(1.0f);
    Tick(2, 0.25f);
    // Two frames of 0.25 take off 0.5 * 0.5 = 0.25, and 0.15 - 0.25 = -0.1: the position runs past
    // the bottom and is not held at 0.
    EXPECT_NEAR(autoScroll->Scroll->verticalNormalizedPosition(), -0.1f, 1e-4f);
}

TEST_F(AutoScrollTest, ShowingEnablesTheSkipActionAndHoldsTheCursorUntilDisabled) {
    MakeScreen();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(skip->action()->enabled());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);

    screen->gameObject()->SetActive(false);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_EQ(closed, 0) << "disabling is no close";
    EXPECT_EQ(load->loads, 0);
}

TEST_F(AutoScrollTest, TheSkipActionClosesAndLoadsWhileTheScreenStays) {
    MakeScreen();
    // Some frames without input show that the screen does not close by itself while the text is
    // far from its end.
    Tick(3);
    EXPECT_EQ(closed, 0);
    TapKey("escape");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(load->loads, 1);
    // Skipping leaves the object active, whereas reaching the end deactivates it.
    EXPECT_TRUE(screen->gameObject()->activeSelf());
}

TEST_F(AutoScrollTest, TheEndOfTheTextDeactivatesAndClosesOnceEvenWithASkipInTheSameFrame) {
    MakeScreen();
    // 0.05 lies below the threshold of 0.1, so the next frame finds the end reached.
    screen->Scroll->SetVerticalNormalizedPosition(0.05f);
    // Only pressed, with no frame of its own, so the single Tick below handles the skip and the
    // end together.
    InputDriver::Press(keyboard->GetChildControl("escape"));
    Tick();
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(load->loads, 1);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(AutoScrollTest, AScreenWithoutASkipActionFailsBeforeItIsShown) {
    auto object = MakeObject("Credits");
    object->SetActive(false);
    object->AddComponent<AutoScrollScreen>();
    AutoScrollScreen::Shown.Add(this, [this] { ++shown; });
    object->SetActive(true);
    // The error raised while enabling ends up in the log instead of reaching the test, and it
    // comes before the shown event.
    EXPECT_TRUE(log().Contains(LogType::Exception, "skip action"));
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace corvane::testing
