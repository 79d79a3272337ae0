/*
 * Turns a key press into an event: the base class tests the key and runs OnExecute, which raises
 * Action.
 */
#pragma once

#include <string>

#include "foundation/options/HotkeyOptionItem.h"
#include "platform/core/Event.h"

namespace corvane {

// Runs a callback on its hotkey.
class ActionOptionItem : public HotkeyOptionItem {
public:
    using HotkeyOptionItem::HotkeyOptionItem;

    platform::Event<> Action;

    void SetCaption(std::string caption) { caption_ = std::move(caption); }

protected:
    // What a handler throws out of Raise is caught and logged by Execute.
    void OnExecute() override { Action.Raise(); }

private:
    std::string caption_;
};

}  // namespace corvane
