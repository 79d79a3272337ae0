/*
 * Keeps a selected index, saves it and announces changes, with the hotkey path ending in the same
 * Set as a direct call.
 */
#include "foundation/options/ChoiceOptionItem.h"

#include "platform/system/PlayerPrefs.h"

namespace corvane {

ChoiceOptionItem::ChoiceOptionItem(std::string prefsKey, platform::KeyCode hotkey)
    : HotkeyOptionItem(hotkey), prefsKey_(std::move(prefsKey)), valueSource_([this] { return index_; }) {}

void ChoiceOptionItem::Set(int index) {
    if (index == index_) {
        return;
    }
    // Stored before the events, so a handler that reads Index() sees the new value.
    index_ = index;
    if (!prefsKey_.empty()) {
        platform::PlayerPrefs::SetInt(prefsKey_, index);
    }
    RaiseChanged();
    ValueChanged.Raise(index);
}

void ChoiceOptionItem::Cycle() {
    if (!options_ || options_->empty()) {
        return;
    }
    // Widened so that cycling from the largest int cannot overflow.
    const long long count = static_cast<long long>(options_->size());
    // With 3 options, index 2 gives 3 % 3 = 0; with one option, index 0 stays and Set does
    // nothing.
    Set(static_cast<int>((static_cast<long long>(index_) + 1) % count));
}

}  // namespace corvane
