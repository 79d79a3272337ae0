#pragma once

#include <memory>
#include <string>

#include "foundation/input/DeviceKind.h"
#include "frontend/menu/MenuPage.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/input/InputDevice.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// A page whose prompt names a control by the glyph of the device in use: the prompt's localised text takes
// the glyph's sprite tag as its one argument. The text follows device changes while the page is the active
// menu.
class DevicePromptPage : public MenuPage {
public:
    static constexpr const char* kKeyboardPrefix = "<sprite name=\"Keyboard_";
    static constexpr const char* kTouchpadGamepadPrefix = "<sprite name=\"TouchpadGamepad_";
    static constexpr const char* kGamepadPrefix = "<sprite name=\"Gamepad_";
    static constexpr const char* kSuffix = "\">";

    std::string PromptKey;
    // The first text on the page or below it when unset.
    platform::Ref<platform::TMP_Text> Text;
    std::string GlyphName;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnOpened(bool notify) override;

    // The glyph tag for the tracker's current device; empty before the first input and for devices that are
    // neither keyboard, mouse nor gamepad. A null-reference error without a live device tracker.
    std::string BuildPrompt() const;

private:
    void OnDeviceChanged(const std::shared_ptr<platform::InputDevice>& device, DeviceKind kind);
    void UpdateText();

    platform::Subscription deviceChanged_;
};

}  // namespace corvane
