/*
 * Builds a control prompt from a prefix chosen by the type of the current input device, the page's
 * GlyphName and a closing suffix, then passes it as the argument of the localised PromptKey text.
 * UpdateText does this on each opening and again when the device changes while the page is active.
 */
#include "frontend/components/DevicePromptPage.h"

#include "foundation/input/InputDeviceTracker.h"
#include "foundation/localization/LocalizationRegistry.h"
#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Pointer.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// The touchpad family is a gamepad too, so it is tested first.
const char* GlyphPrefix(const InputDevice* device) {
    if (dynamic_cast<const Keyboard*>(device) != nullptr || dynamic_cast<const Mouse*>(device) != nullptr) {
        return DevicePromptPage::kKeyboardPrefix;
    }
    if (dynamic_cast<const TouchpadGamepad*>(device) != nullptr) {
        return DevicePromptPage::kTouchpadGamepadPrefix;
    }
    if (dynamic_cast<const Gamepad*>(device) != nullptr) {
        return DevicePromptPage::kGamepadPrefix;
    }
    // A null device ends up here too, since dynamic_cast of a null pointer yields null.
    // BuildPrompt turns this result into an empty string.
    return nullptr;
}

}  // namespace

void DevicePromptPage::Awake() {
    if (!Text) {
        Text = GetComponentInChildren<TMP_Text>();
    }
}

void DevicePromptPage::OnEnable() {
    deviceChanged_ = InputDeviceTracker::DeviceChanged.Subscribe(this, &DevicePromptPage::OnDeviceChanged);
}

void DevicePromptPage::OnDisable() {
    deviceChanged_.Reset();
}

void DevicePromptPage::OnOpened(bool notify) {
    UpdateText();
    MenuPage::OnOpened(notify);
}

void DevicePromptPage::OnDeviceChanged(const std::shared_ptr<InputDevice>&, DeviceKind) {
    // A change that arrives before the page opens can be skipped, because OnOpened rebuilds the
    // text from the device current at that moment.
    if (State() == MenuPageState::Active) {
        UpdateText();
    }
}

void DevicePromptPage::UpdateText() {
    Text->SetText(LocalizationRegistry::LocalizeFormat(PromptKey, BuildPrompt()));
}

std::string DevicePromptPage::BuildPrompt() const {
    const char* prefix = GlyphPrefix(InputDeviceTracker::CurrentDevice().get());
    // The null test is needed because building a string from a null prefix is undefined behaviour.
    // On a gamepad, a GlyphName of Jump gives a sprite named Gamepad_Jump.
    return prefix == nullptr ? std::string() : prefix + GlyphName + kSuffix;
}

}  // namespace corvane
