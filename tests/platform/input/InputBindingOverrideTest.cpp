/*
 * Replaces the paths of an action's bindings at run time and checks which controls then drive it,
 * including while a key is held. An override sits beside the original path and changes the
 * effective one, so removing it restores the old binding. Jump has two bindings in the fixture's
 * asset, index 0 for the keyboard and index 1 for the gamepad. The last test covers the path
 * matching by itself, from a path to controls and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Errors.h"
#include "platform/input/InputControlPath.h"
#include "tests/platform/input/InputFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputBindingOverrideTest : public InputFixture {};

TEST_F(InputBindingOverrideTest, AnOverrideReplacesThePathUntilRemoved) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");

    jump->ApplyBindingOverride(0, "<Keyboard>/j");
    const InputBinding& binding = jump->bindings()[0];
    EXPECT_EQ(binding.path, "<Keyboard>/space");
    EXPECT_EQ(binding.overridePath, "<Keyboard>/j");
    EXPECT_EQ(binding.effectivePath(), "<Keyboard>/j");

    // Space stays down from here to the end of the test; that is what lets the action carry on
    // once the override is removed.
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_FALSE(jump->triggered());
    InputDriver::Press(Key("j"));
    Tick();
    EXPECT_TRUE(jump->triggered());

    // The binding returns to space, which is already held, so the action stays performed without a
    // new press. Releasing J no longer affects it.
    jump->RemoveBindingOverride(0);
    EXPECT_FALSE(jump->bindings()[0].overridePath.has_value());
    EXPECT_EQ(jump->phase(), InputActionPhase::Performed) << "space is still held";
    InputDriver::Release(Key("j"));
    Tick();
    EXPECT_TRUE(jump->IsPressed());

    jump->Disable();
    jump->ApplyBindingOverride(1, "<Gamepad>/buttonNorth");
    jump->Enable();
    EXPECT_EQ(jump->bindings()[1].overridePath, "<Gamepad>/buttonNorth") << "switching keeps overrides";
}

TEST_F(InputBindingOverrideTest, AnOverrideOfTheHeldControlReleasesTheAction) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    InputDriver::Press(Key("space"));
    Tick();
    int cancels = 0;
    jump->canceled.Add(&cancels, [&](InputAction::CallbackContext) { ++cancels; });

    // The held key is no longer bound, so canceled comes from within this call, without waiting
    // for a tick.
    jump->ApplyBindingOverride(0, "<Keyboard>/j");
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(jump->IsPressed());
}

TEST_F(InputBindingOverrideTest, AnEmptyOrUnknownOverrideBindsNothingAndNeverFails) {
    auto asset = LoadControls();
    auto jump = Enabled(asset, "Jump");
    // Overrides come back from player-writable preferences, so anything may arrive.
    const std::string paths[] = {"",
                                 "<Keyboard>/noSuchKey",
                                 "<Toaster>/lever",
                                 "garbage",
                                 "<Keyboard",
                                 "<>/space",
                                 "<Keyboard>//space",
                                 "<Keyboard>/space/",
                                 "/",
                                 "/NoDevice/space",
                                 std::string(4096, '<'),
                                 "<Keyboard>/sp\xC3\xA4\xFF"};
    // Both bindings get the same bad path, otherwise the remaining one would still supply a
    // control. The text is stored unchanged even when it resolves to nothing.
    for (const std::string& path : paths) {
        jump->ApplyBindingOverride(0, path);
        jump->ApplyBindingOverride(1, path);
        EXPECT_TRUE(jump->controls().empty()) << path;
        EXPECT_EQ(jump->bindings()[0].overridePath, path);
    }
    InputDriver::Press(Key("space"));
    InputDriver::Press(Pad("buttonSouth"));
    Tick();
    EXPECT_FALSE(jump->triggered());

    // A bad path is accepted, but a bad index is the caller's mistake: with two bindings only 0
    // and 1 are valid.
    EXPECT_THROW(jump->ApplyBindingOverride(2, "<Keyboard>/j"), ArgumentOutOfRangeError);
    EXPECT_THROW(jump->RemoveBindingOverride(-1), ArgumentOutOfRangeError);
}

TEST_F(InputBindingOverrideTest, PathsMatchByLayoutFamilyOrDeviceNameInAnyCase) {
    auto pad = InputSystem::AddDevice<TouchpadGamepad>();
    const std::vector<std::shared_ptr<InputDevice>> devices = InputSystem::devices();
    // The layout in angle brackets includes the layouts derived from it: "<Gamepad>" finds the
    // fixture's pad and the touchpad one, while the derived name finds only the latter.
    EXPECT_EQ(InputControlPath::TryFindControls("<Gamepad>/buttonSouth", devices).size(), 2u);
    EXPECT_EQ(InputControlPath::TryFindControls("<touchpadgamepad>/BUTTONSOUTH", devices).size(), 1u);
    EXPECT_EQ(InputControlPath::TryFindControls("/Keyboard/space", devices).front(), &Key("space"));
    EXPECT_EQ(InputControlPath::TryFindControls("<Pointer>/delta", devices).front(), &MouseControl("delta"));
    EXPECT_EQ(InputControlPath::TryFindControls("<Gamepad>/leftStick/up", devices).front(), &Pad("leftStick/up"));
    // A path that names just a device selects no control, though the same form works as a prefix
    // below.
    EXPECT_TRUE(InputControlPath::TryFindControls("<Keyboard>", devices).empty());

    EXPECT_TRUE(InputControlPath::MatchesPrefix("<Mouse>", MouseControl("leftButton")));
    // A prefix may stop at a parent control, so the stick covers its x axis. Matches wants the
    // whole path and refuses the same pair.
    EXPECT_TRUE(InputControlPath::MatchesPrefix("<Gamepad>/leftStick", Pad("leftStick/x")));
    EXPECT_FALSE(InputControlPath::Matches("<Gamepad>/leftStick", Pad("leftStick/x")));
    EXPECT_FALSE(InputControlPath::MatchesPrefix("<Keyboard>", MouseControl("leftButton")));
    // The path names the general layout where the control belongs to it, so a binding made from
    // this pad fits other gamepads too. Only the control peculiar to the touchpad pad gets the
    // narrower layout.
    EXPECT_EQ(InputControlPath::ForControl(pad->GetChildControl("buttonSouth")), "<Gamepad>/buttonSouth");
    EXPECT_EQ(InputControlPath::ForControl(pad->GetChildControl("touchpadButton")), "<TouchpadGamepad>/touchpadButton");
    EXPECT_EQ(InputControlPath::ForControl(Pad("dpad/left")), "<Gamepad>/dpad/left");
}

}  // namespace
}  // namespace corvane::testing
