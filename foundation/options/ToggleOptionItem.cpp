/*
 * Changes a toggle's state, stores it when there is a key and only then raises the two events, so
 * listeners already read the new value.
 */
#include "foundation/options/ToggleOptionItem.h"

#include "platform/system/PlayerPrefs.h"

namespace corvane {

ToggleOptionItem::ToggleOptionItem(std::string prefsKey, platform::KeyCode hotkey)
    : HotkeyOptionItem(hotkey), prefsKey_(std::move(prefsKey)) {}

void ToggleOptionItem::Set(bool value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    if (!prefsKey_.empty()) {
        platform::PlayerPrefs::SetInt(prefsKey_, value ? 1 : 0);
    }
    RaiseChanged();
    ValueChanged.Raise(value);
}

}  // namespace corvane
