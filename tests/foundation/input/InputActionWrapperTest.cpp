/*
 * Checks that InputActionWrapper builds an action asset from JSON and exposes its maps through the
 * views Main() and UI(). A view hands out the same map and action objects that a lookup by name
 * finds, so enabling through a view changes the wrapper's own asset. Each map can be switched
 * alone, and Disable on the wrapper switches both off.
 */
#include "foundation/input/InputActionWrapper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/input/InputDriver.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputActionWrapperTest : public EngineFixture {
protected:
    InputControl& Key(const std::string& name) { return keyboard->GetChildControl(name); }

    // The keyboard is connected before a test body builds its wrapper, so keyboard bindings have a
    // device to resolve to.
    std::shared_ptr<Keyboard> keyboard = InputSystem::AddDevice<Keyboard>();
};

TEST_F(InputActionWrapperTest, ViewsReachTheAssetsMapsAndActionsInOrder) {
    InputActionWrapper wrapper;
    const MainActions main = wrapper.Main();

    EXPECT_EQ(main.Get(), wrapper.Asset->FindActionMap("Main"));
    EXPECT_EQ(wrapper.UI().Get(), wrapper.Asset->FindActionMap("UI"));
    EXPECT_EQ(main.Exchange(), wrapper.Asset->FindAction("Main/Exchange"));

    std::vector<std::string> names;
    // Enumeration goes map by map, seven Main actions and then seven UI actions, and the
    // comparison pins that order too.
    for (const auto& action : wrapper.GetEnumerator()) {
        names.push_back(action->actionMap()->name() + "/" + action->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Main/Move", "Main/Look", "Main/Jump", "Main/Use", "Main/Mark",
                                               "Main/Exchange", "Main/Extra", "UI/Navigate", "UI/Submit", "UI/Cancel",
                                               "UI/Point", "UI/Click", "UI/RightClick", "UI/ScrollWheel"}));
}

TEST_F(InputActionWrapperTest, MapsStartDisabledAndSwitchAsAWhole) {
    InputActionWrapper wrapper;
    const MainActions main = wrapper.Main();
    EXPECT_FALSE(main.Get()->enabled());
    EXPECT_FALSE(wrapper.UI().Get()->enabled());

    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_FALSE(main.Jump()->triggered()) << "nothing fires before the map is enabled";

    main.Enable();
    // Space is still held from before the map was enabled. Releasing and pressing it again gives
    // the enabled action a new press to react to.
    InputDriver::Release(Key("space"));
    InputDriver::Press(Key("space"));
    Tick();
    EXPECT_TRUE(main.Jump()->triggered());
    EXPECT_FALSE(wrapper.UI().Get()->enabled()) << "the UI map is switched on its own";

    wrapper.UI().Enable();
    wrapper.Disable();
    EXPECT_FALSE(main.Get()->enabled());
    EXPECT_FALSE(wrapper.UI().Get()->enabled());
}

TEST_F(InputActionWrapperTest, DisablingKeepsBindingOverrides) {
    InputActionWrapper wrapper;
    wrapper.Main().Jump()->ApplyBindingOverride(0, "<Keyboard>/k");
    wrapper.Main().Enable();
    wrapper.Disable();
    EXPECT_EQ(wrapper.Main().Jump()->bindings()[0].overridePath, "<Keyboard>/k");
}

TEST_F(InputActionWrapperTest, AssetWithoutAnExpectedActionFailsConstruction) {
    std::string json = InputActionWrapper::kJson;
    // The new text has the same seven characters' length and does not contain the search text, so
    // the loop moves forward and ends.
    for (std::size_t at = json.find("\"Extra\""); at != std::string::npos; at = json.find("\"Extra\"", at)) {
        json.replace(at, 7, "\"Spare\"");
    }
    // The braces matter: with parentheses the statement would declare a variable named json
    // instead of constructing a wrapper from it.
    EXPECT_THROW(InputActionWrapper{json}, ArgumentError);
}

}  // namespace
}  // namespace corvane::testing
