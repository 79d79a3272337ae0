/*
 * Checks three small components: one sets its targets active or inactive by the active scene, one
 * selects its control when enabled, and one turns a move event into a button click. Those with
 * several conditions are run through tables of cases, each case building fresh objects. Objects
 * that act on enabling are built inactive and switched on by the test, so their settings are
 * complete by then.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "frontend/components/HideInScene.h"
#include "frontend/components/MoveDirectionClick.h"
#include "frontend/components/SelectOnEnable.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

using SmallComponentsTest = EngineFixture;

TEST_F(SmallComponentsTest, HideInSceneHidesItsTargetsOnlyInTheNamedScene) {
    struct Case {
        std::optional<std::string> path;
        const char* activeScene;
        bool visible;
    };
    // The scene is matched by the file name in its path, without folder and extension:
    // Credits.unity stands for the scene Credits. Lacking a path does not leave the targets
    // visible.
    const Case cases[] = {
        {"Assets/Scenes/Credits.unity", "Credits", false},
        {"Assets/Scenes/Credits.unity", "Level 1", true},
        {"", "Level 1", false},
        {std::nullopt, "Level 1", false},
    };
    for (const Case& c : cases) {
        // Set before the component exists, so its first frame already sees the scene of this case.
        Engine::Current().SetActiveScene(Engine::Current().CreateScene(c.activeScene));
        auto first = MakeObject("First");
        auto second = MakeObject("Second");
        // One target starts active and one inactive, so each case needs a real change: hiding has
        // to switch the first off, and showing has to switch the second on.
        second->SetActive(false);
        auto hide = MakeComponent<HideInScene>("Hide");
        hide->Targets = {first, second};
        hide->HiddenScene.Path = c.path;
        Tick();
        EXPECT_EQ(first->activeSelf(), c.visible) << c.path.value_or("<none>") << " in " << c.activeScene;
        EXPECT_EQ(second->activeSelf(), c.visible) << c.path.value_or("<none>") << " in " << c.activeScene;
    }
}

class SelectOnEnableTest : public EngineFixture {
protected:
    SelectOnEnableTest() { eventSystem = MakeComponent<EventSystem>("Event System"); }

    Ref<Button> MakeButton(bool interactable, Navigation::Mode mode) {
        auto object = MakeObject("Button");
        // Enabling is what triggers the selection, so the object stays off until the test
        // activates it.
        object->SetActive(false);
        auto button = object->AddComponent<Button>();
        button->SetInteractable(interactable);
        Navigation navigation;
        navigation.mode = mode;
        button->SetNavigation(navigation);
        object->AddComponent<SelectOnEnable>();
        return button;
    }

    Ref<EventSystem> eventSystem;
};

TEST_F(SelectOnEnableTest, SelectsOnlyAnInteractableNavigableControl) {
    struct Case {
        const char* label;
        bool interactable;
        Navigation::Mode mode;
        bool selected;
    };
    const Case cases[] = {
        {"navigable", true, Navigation::Mode::Automatic, true},
        {"not interactable", false, Navigation::Mode::Automatic, false},
        {"out of navigation", true, Navigation::Mode::None, false},
    };
    for (const Case& c : cases) {
        // The selection of the case before is cleared, so it cannot pass for a result of this one.
        eventSystem->SetSelectedGameObject(nullptr);
        auto button = MakeButton(c.interactable, c.mode);
        button->gameObject()->SetActive(true);
        // The comparison gives true only if this very button is selected, which is then held
        // against the expected flag.
        EXPECT_EQ(eventSystem->currentSelectedGameObject() == button->gameObject(), c.selected) << c.label;
    }
}

TEST_F(SelectOnEnableTest, SelectsAgainOnEveryEnableAndNeedsAnEventSystem) {
    auto first = MakeButton(true, Navigation::Mode::Automatic);
    auto second = MakeButton(true, Navigation::Mode::Automatic);
    first->gameObject()->SetActive(true);
    second->gameObject()->SetActive(true);
    // The second button holds the selection at this point, so the first can only get it back
    // through its new enable.
    first->gameObject()->SetActive(false);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), first->gameObject());

    // With the event system off, enabling a button must neither raise an exception nor move the
    // selection, which stays on the first.
    eventSystem->gameObject()->SetActive(false);
    second->gameObject()->SetActive(false);
    second->gameObject()->SetActive(true);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), first->gameObject());
}

TEST_F(SmallComponentsTest, MoveDirectionClickClicksOnItsDirectionWhileTheButtonIsInteractable) {
    auto button = MakeComponent<Button>("Next");
    int clicks = 0;
    button->onClick().AddListener(this, [&clicks] { ++clicks; });
    auto click = MakeComponent<MoveDirectionClick>("Stepper");
    click->Direction = MoveDirection::Right;
    click->Button = button;

    // All directions are sent, with only Right matching, so exactly one click is expected.
    for (MoveDirection direction :
         {MoveDirection::Left, MoveDirection::Up, MoveDirection::Right, MoveDirection::Down, MoveDirection::None}) {
        AxisEventData move;
        move.moveDir = direction;
        click->OnMove(move);
    }
    EXPECT_EQ(clicks, 1);

    // The matching direction is sent again with the button locked, and the count has to stay at 1.
    button->SetInteractable(false);
    AxisEventData right;
    right.moveDir = MoveDirection::Right;
    click->OnMove(right);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace corvane::testing
