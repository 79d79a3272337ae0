#pragma once

#include <string>

#include "foundation/settings/ISettingControl.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// A whole-number option edited with a slider: shown in a label, kept in the save file under its save key,
// and handed to UpdateLabel, where subclasses publish it. While the control is enabled (in play mode) every
// change of the slider's value is labelled, published and saved at once.
class SettingSlider : public platform::Selectable, public ISettingControl {
public:
    std::string saveKey;
    int defaultValue = 60;
    // Its range and whole-number setting are authored on the slider.
    platform::Ref<platform::Slider> slider;
    platform::Ref<platform::TMP_Text> label;

    // Shows the saved value (the default when none is saved, which saves it) and publishes it, then follows
    // the slider.
    void OnEnable() override;
    void OnDisable() override;

    void OnValueChanged(float value);
    // Left and right step the value by one; other moves navigate. A control that is not interactable ignores
    // every move.
    void OnMove(platform::AxisEventData& eventData) override;

    // Saves and publishes only when the value changes.
    void ResetToDefault() override;
    void Reload();
    void SetLabel(const std::string& text);

    // Labels the value; subclasses publish it too.
    virtual void UpdateLabel(int value);

private:
    int LoadValue() const;
};

}  // namespace corvane
