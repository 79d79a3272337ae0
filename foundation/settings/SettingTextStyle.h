#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "platform/ui/TMP_Text.h"

namespace corvane {

// Gives a label the font the player chose and follows later choices while enabled. A label authored in upper
// case loses the upper-case style when it is enabled.
class SettingTextStyle : public platform::Behaviour {
public:
    // Looked up at awake when unset: the first text on this object or its active children. None is a content
    // error (null-reference error).
    platform::Ref<platform::TMP_Text> text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnFontChanged();
    // Sets or clears the upper-case style from the published value. Enabling does not subscribe it, so labels
    // do not follow the upper-case option.
    void OnUpperCaseChanged();

private:
    bool authoredUpperCase_ = false;
    platform::Subscription fontChanged_;
};

}  // namespace corvane
