/*
 * Checks the polled key queries of Input against simulated device input, following each control in
 * a table through the frames of its press, hold and release. It then shows that analogue input
 * does not count as a key press.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/platform/input/InputFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class InputLegacyTest : public InputFixture {};

TEST_F(InputLegacyTest, KeyQueriesFollowKeysMouseButtonsAndGamepadButtons) {
    struct Case {
        InputControl* control;
        KeyCode code;
    };
    const Case cases[] = {{&Key("space"), KeyCode::Space},
                          {&Key("f5"), KeyCode::F5},
                          {&Key("digit7"), KeyCode::Alpha7},
                          {&Key("q"), KeyCode::Q},
                          {&MouseControl("rightButton"), KeyCode::Mouse1},
                          {&Pad("start"), KeyCode::JoystickButton7}};
    for (const Case& c : cases) {
        // Held for two ticks: the first sees the press, the second a key that is merely down, and
        // the third the release. That leaves no key down when the next case starts.
        InputDriver::Hold(*c.control, 2);
        Tick();
        EXPECT_TRUE(Input::anyKeyDown()) << c.control->path();
        EXPECT_TRUE(Input::GetKeyDown(c.code)) << c.control->path();
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
        Tick();
        EXPECT_FALSE(Input::anyKeyDown()) << "only in the frame of the press";
        EXPECT_FALSE(Input::GetKeyDown(c.code));
        EXPECT_TRUE(Input::GetKey(c.code));
        EXPECT_TRUE(Input::anyKey());
        Tick();
        EXPECT_TRUE(Input::GetKeyUp(c.code));
        EXPECT_FALSE(Input::anyKey());
    }

    // The trigger and stick are at full deflection, so the false results below cannot come from
    // input too weak to register.
    InputDriver::Set(Pad("leftTrigger"), 1.0f);
    InputDriver::Set(Pad("leftStick"), Vector2(1.0f, 0.0f));
    InputDriver::Move(MouseControl("delta"), Vector2(5.0f, 0.0f));
    Tick();
    EXPECT_FALSE(Input::anyKeyDown()) << "axes and the trigger have no key code";
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));
}

}  // namespace
}  // namespace corvane::testing
