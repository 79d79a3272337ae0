#pragma once

#include <string>

#include "foundation/options/HotkeyOptionItem.h"
#include "platform/core/Event.h"

namespace corvane {

// An on/off option; its hotkey flips it. A change is written to the player preferences under PrefsKey (when
// one is given), which nothing reads back: a new item starts off.
class ToggleOptionItem : public HotkeyOptionItem {
public:
    explicit ToggleOptionItem(std::string prefsKey = {}, platform::KeyCode hotkey = platform::KeyCode::None);

    // Raised with the new value after Changed.
    platform::Event<bool> ValueChanged;

    const std::string& PrefsKey() const { return prefsKey_; }
    bool Value() const { return value_; }

    // Setting the current value does nothing: nothing written, nothing raised.
    void Set(bool value);
    void Toggle() { Set(!value_); }

protected:
    void OnExecute() override { Toggle(); }

private:
    std::string prefsKey_;
    bool value_ = false;
};

}  // namespace corvane
