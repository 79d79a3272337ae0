/*
 * Answers key queries by scanning the controls of the connected devices at call time, stopping at
 * the first one that passes the query's test, so no key state is kept here.
 */
#include "platform/input/Input.h"

#include "platform/input/InputRuntime.h"

namespace corvane::platform {

namespace {
template <class Test>
bool AnyKeyControl(KeyCode key, Test test) {
    for (const auto& device : InputRuntime::Current().devices()) {
        for (const InputControl* control : device->allControls()) {
            // Controls without a key code are left out even when every key is wanted, which is
            // what a key of None asks for.
            if (control->keyCode() != KeyCode::None && (key == KeyCode::None || control->keyCode() == key) &&
                test(*control)) {
                return true;
            }
        }
    }
    return false;
}
}  // namespace

bool Input::anyKey() {
    return AnyKeyControl(KeyCode::None, [](const InputControl& c) { return c.isPressed(); });
}

bool Input::anyKeyDown() {
    return AnyKeyControl(KeyCode::None, [](const InputControl& c) { return c.wasPressedThisFrame(); });
}

bool Input::GetKey(KeyCode key) {
    // None is refused here because the scan would take it as a wildcard and report any held key.
    return key != KeyCode::None && AnyKeyControl(key, [](const InputControl& c) { return c.isPressed(); });
}

bool Input::GetKeyDown(KeyCode key) {
    return key != KeyCode::None && AnyKeyControl(key, [](const InputControl& c) { return c.wasPressedThisFrame(); });
}

bool Input::GetKeyUp(KeyCode key) {
    return key != KeyCode::None && AnyKeyControl(key, [](const InputControl& c) { return c.wasReleasedThisFrame(); });
}

}  // namespace corvane::platform
