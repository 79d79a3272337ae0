#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/options/HotkeyOptionItem.h"
#include "platform/core/Event.h"

namespace corvane {

// One of a list of options by index; its hotkey cycles through them. A change is written to the player
// preferences under PrefsKey (when one is given), which nothing reads back: a new item starts at 0.
class ChoiceOptionItem : public HotkeyOptionItem {
public:
    explicit ChoiceOptionItem(std::string prefsKey = {}, platform::KeyCode hotkey = platform::KeyCode::None);

    // Raised with the new index after Changed.
    platform::Event<int> ValueChanged;

    int Index() const { return index_; }
    const std::string& PrefsKey() const { return prefsKey_; }
    const std::optional<std::vector<std::string>>& Options() const { return options_; }
    void SetOptions(std::optional<std::vector<std::string>> options) { options_ = std::move(options); }
    // Reads the index from where it is kept; by default the item's own Index.
    void SetValueSource(std::function<int()> valueSource) { valueSource_ = std::move(valueSource); }

    // Any index is taken as given; setting the current one does nothing: nothing written, nothing raised.
    void Set(int index);
    // The next option, back to the first after the last; nothing without options.
    void Cycle();

protected:
    void OnExecute() override { Cycle(); }

private:
    int index_ = 0;
    std::string prefsKey_;
    std::function<int()> valueSource_;
    std::optional<std::vector<std::string>> options_;
};

}  // namespace corvane
