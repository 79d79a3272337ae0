/*
 * Tests interactive rebinding from the start of an operation to the override path it leaves on a
 * binding. Rebind disables the action and starts an operation; a fitting press, or escape, ends it
 * during a later Tick, and the callback runs Ended, which records the outcome and enables the
 * action again. The tests then read endings, selected and the binding's overridePath. The last
 * test drives operations directly, to cover the states in which Start refuses and a cancel path
 * that was not configured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/input/RebindingOperation.h"
#include "tests/platform/input/InputFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Runs a rebinding the way the game's input service does: the action disabled, escape cancels, the action is
// enabled again and the operation disposed in both callbacks.
class InputRebindingTest : public InputFixture {
protected:
    // The action is disabled first because Start throws on an enabled one. The local handle is
    // gone once this returns, so the callbacks use the operation passed to them and capture only
    // the fixture.
    void Rebind(const std::shared_ptr<InputAction>& action, int bindingIndex, bool excludeMouse) {
        action->Disable();
        auto operation = action->PerformInteractiveRebinding(bindingIndex);
        operation->OnComplete([this](RebindingOperation& op) { Ended("complete", op); })
            .OnCancel([this](RebindingOperation& op) { Ended("cancel", op); })
            .WithCancelingThrough("<Keyboard>/escape");
        if (excludeMouse) {
            operation->WithControlsExcluding("<Mouse>");
        }
        operation->Start();
    }
    // Reads the selected control and the action before Dispose, which has to come last. Each
    // ending adds an entry, so the size of endings also shows whether an operation fired twice.
    void Ended(const std::string& how, RebindingOperation& operation) {
        endings.push_back(how);
        selected = operation.selectedControl();
        operation.action()->Enable();
        operation.Dispose();
    }

    std::vector<std::string> endings;
    InputControl* selected = nullptr;
};

TEST_F(InputRebindingTest, AKeyPressCompletesTheRebindingWithoutTriggeringTheAction) {
    auto asset = LoadControls();
    auto jump = asset->FindAction("Jump", true);
    // Binding 0 of Jump is "<Keyboard>/space"; the index counts within the action's own bindings,
    // not the whole map.
    Rebind(jump, 0, true);

    InputDriver::Set(Pad("leftStick"), Vector2(0.1f, 0.0f));  // too weak, and not a button
    Tick();
    EXPECT_TRUE(endings.empty());

    InputDriver::Press(Key("k"));
    Tick();
    EXPECT_EQ(endings, (std::vector<std::string>{"complete"}));
    EXPECT_EQ(selected, &Key("k"));
    EXPECT_EQ(jump->bindings()[0].overridePath, "<Keyboard>/k");
    EXPECT_TRUE(jump->enabled());
    EXPECT_FALSE(jump->triggered()) << "the press that picked the key does not also jump";

    // The key is still down from the rebinding, so it must come up before a new press can trigger
    // the action. Both changes are handled in the same Tick.
    InputDriver::Release(Key("k"));
    InputDriver::Press(Key("k"));
    Tick();
    EXPECT_TRUE(jump->triggered());
    EXPECT_EQ(endings.size(), 1u) << "a disposed operation listens no more";
}

TEST_F(InputRebindingTest, EscapeCancelsAndKeepsTheBinding) {
    auto asset = LoadControls();
    auto jump = asset->FindAction("Jump", true);
    Rebind(jump, 0, true);

    // Escape is a button as well, yet it cancels instead of being picked as the new binding.
    InputDriver::Press(Key("escape"));
    Tick();
    EXPECT_EQ(endings, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(selected, nullptr);
    // No override means that the path from the asset still applies.
    EXPECT_FALSE(jump->bindings()[0].overridePath.has_value());
    EXPECT_TRUE(jump->enabled());
}

TEST_F(InputRebindingTest, MouseControlsCanBeExcluded) {
    auto asset = LoadControls();
    auto use = asset->FindAction("Use", true);
    Rebind(use, 0, true);
    InputDriver::Press(MouseControl("leftButton"));
    Tick();
    // The excluded press does not end the operation, which goes on listening and takes the gamepad
    // button next.
    EXPECT_TRUE(endings.empty());
    InputDriver::Press(Pad("buttonWest"));
    Tick();
    EXPECT_EQ(use->bindings()[0].overridePath, "<Gamepad>/buttonWest");

    // Nothing has released leftButton or buttonWest, so this also shows that a control already
    // held is not picked; the new press of rightButton is. Its path replaces the earlier override.
    Rebind(use, 0, false);
    InputDriver::Press(MouseControl("rightButton"));
    Tick();
    EXPECT_EQ(use->bindings()[0].overridePath, "<Mouse>/rightButton");
}

TEST_F(InputRebindingTest, CompositeHeadsAreRefusedAndPartsRebindAlone) {
    auto asset = LoadControls();
    auto move = asset->FindAction("Move", true);
    move->Disable();
    // Move has six bindings: the composite head at 0, its parts up, down, left and right at 1 to
    // 4, and the left stick at 5. Index 6 is therefore one past the end.
    EXPECT_THROW(move->PerformInteractiveRebinding(0), InvalidOperationError);
    EXPECT_THROW(move->PerformInteractiveRebinding(6), ArgumentOutOfRangeError);

    Rebind(move, 1, true);
    InputDriver::Press(Key("i"));
    Tick();
    EXPECT_EQ(move->bindings()[1].overridePath, "<Keyboard>/i");
    InputDriver::Press(Key("w"));
    InputDriver::Press(Key("d"));
    Tick();
    // Up and right together give (1, 1), which the composite scales to length 1, so each axis is
    // sqrt(0.5), about 0.707.
    const Vector2 upRight = move->ReadValue<Vector2>();
    EXPECT_NEAR(upRight.x, std::sqrt(0.5f), 1e-6f) << "the other parts keep their keys";
    EXPECT_NEAR(upRight.y, std::sqrt(0.5f), 1e-6f) << "i, still held, is up; w is nothing";
}

TEST_F(InputRebindingTest, StartingNeedsADisabledActionAndValueActionsPickVectors) {
    auto asset = LoadControls();
    auto look = Enabled(asset, "Look");
    auto operation = look->PerformInteractiveRebinding(1);
    // The refused Start does not spoil the operation: the same object starts below once the action
    // is disabled.
    EXPECT_THROW(operation->Start(), InvalidOperationError);

    look->Disable();
    bool completed = false;
    operation->OnComplete([&](RebindingOperation&) { completed = true; }).Start();
    InputDriver::Press(Pad("buttonSouth"));  // not a Vector2
    InputDriver::Set(Pad("leftStick"), Vector2(0.0f, -0.9f));
    Tick();
    EXPECT_TRUE(completed);
    // This callback does not dispose the operation, so its selected control can still be read
    // here.
    EXPECT_EQ(operation->selectedControl(), &Pad("leftStick"));
    EXPECT_EQ(look->bindings()[1].overridePath, "<Gamepad>/leftStick");

    // A value action cancels through escape without being told to.
    auto again = look->PerformInteractiveRebinding(1);
    bool cancelled = false;
    again->OnCancel([&](RebindingOperation&) { cancelled = true; }).Start();
    InputDriver::Press(Key("escape"));
    Tick();
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(again->canceled());

    again->Dispose();
    EXPECT_THROW(again->Start(), InvalidOperationError);
}

}  // namespace
}  // namespace corvane::testing
