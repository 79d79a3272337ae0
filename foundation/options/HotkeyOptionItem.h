#pragma once

#include <functional>

#include "foundation/options/OptionItem.h"
#include "platform/input/KeyCode.h"

namespace corvane {

// An item that acts when its key goes down.
class HotkeyOptionItem : public OptionItem {
public:
    explicit HotkeyOptionItem(platform::KeyCode hotkey = platform::KeyCode::None);

    // Not consulted by the hotkey test.
    std::function<bool()> IsAvailable;

    platform::KeyCode Hotkey() const { return hotkey_; }

    // Runs OnExecute when the hotkey went down this frame.
    void CheckInput() override;
    // Runs OnExecute, logging (not propagating) what it throws, then raises Changed in every case.
    void Execute();

protected:
    virtual void OnExecute() = 0;

private:
    platform::KeyCode hotkey_;
};

}  // namespace corvane
