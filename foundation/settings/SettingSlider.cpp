/*
 * Ties a slider to a label, a saved number and the subclass's publishing. Every change made while
 * the control is followed, by drag, move or reset, arrives through the slider's change event,
 * which labels and publishes the value and then saves it.
 */
#include "foundation/settings/SettingSlider.h"

#include <cmath>
#include <limits>

#include "foundation/save/SaveManager.h"
#include "platform/system/Application.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

namespace {

// Truncates toward zero; a value no int holds is pinned to the int range rather than converted.
int Truncate(float value) {
    // NaN fails every comparison below and would reach the int conversion, which is undefined for
    // it.
    if (std::isnan(value)) {
        return 0;
    }
    // Double holds both int limits exactly, while float would round 2147483647 up to 2147483648.
    // Examples: 59.9 gives 59 and -1.5 gives -1.
    const double truncated = std::trunc(static_cast<double>(value));
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(truncated);
}

}  // namespace

void SettingSlider::OnEnable() {
    Selectable::OnEnable();
    if (!Application::IsPlaying(*gameObject())) {
        return;
    }
    const int value = LoadValue();
    // Not followed yet, so showing the stored value does not write it back.
    slider->SetValue(static_cast<float>(value));
    // Called directly because no listener is attached yet to label and publish the value.
    UpdateLabel(value);
    slider->onValueChanged().AddListener(this, [this](float changed) { OnValueChanged(changed); });
}

void SettingSlider::OnDisable() {
    Selectable::OnDisable();
    // The slider may already be gone when the control is disabled.
    if (slider) {
        slider->onValueChanged().RemoveListener(this);
    }
}

void SettingSlider::OnValueChanged(float value) {
    const int whole = Truncate(value);
    UpdateLabel(whole);
    SaveManager::Instance()->SetInt(saveKey, whole);
}

void SettingSlider::OnMove(AxisEventData& eventData) {
    if (!interactable()) {
        return;
    }
    switch (eventData.moveDir) {
        case MoveDirection::Left:
            // Only the slider is changed here; its change event does the labelling, publishing and
            // saving.
            slider->SetValue(slider->value() - 1.0f);
            break;
        case MoveDirection::Right:
            slider->SetValue(slider->value() + 1.0f);
            break;
        case MoveDirection::Up:
        case MoveDirection::Down:
        case MoveDirection::None:
            Selectable::OnMove(eventData);
            break;
    }
}

void SettingSlider::ResetToDefault() {
    slider->SetValue(static_cast<float>(defaultValue));
}

void SettingSlider::Reload() {
    const int value = LoadValue();
    slider->SetValue(static_cast<float>(value));
    // Needed when the slider already shows the loaded value: no change is raised then, yet the
    // value must still be labelled and published.
    UpdateLabel(value);
}

void SettingSlider::SetLabel(const std::string& text) {
    label->SetText(text);
}

void SettingSlider::UpdateLabel(int value) {
    SetLabel(Format("{0}", value));
}

int SettingSlider::LoadValue() const {
    return SaveManager::Instance()->GetInt(saveKey, defaultValue);
}

}  // namespace corvane
