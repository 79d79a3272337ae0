/*
 * Builds the keyboard's controls in its constructor, pairing each key name with a key code.
 * Irregular names come from a table, while letters, digits, numpad digits and function keys are
 * generated in loops. The keys are collected along the way, because the combined controls added at
 * the end are built from keys that already exist.
 */
#include "platform/input/Keyboard.h"

#include <string>

namespace corvane::platform {

namespace {
struct KeyEntry {
    const char* name;
    KeyCode code;
};

// The constructor looks up the shift, ctrl and alt entries again by these names, so a rename here
// must be made there too.
constexpr KeyEntry kNamedKeys[] = {
    {"space", KeyCode::Space},
    {"enter", KeyCode::Return},
    {"tab", KeyCode::Tab},
    {"backquote", KeyCode::BackQuote},
    {"quote", KeyCode::Quote},
    {"semicolon", KeyCode::Semicolon},
    {"comma", KeyCode::Comma},
    {"period", KeyCode::Period},
    {"slash", KeyCode::Slash},
    {"backslash", KeyCode::Backslash},
    {"leftBracket", KeyCode::LeftBracket},
    {"rightBracket", KeyCode::RightBracket},
    {"minus", KeyCode::Minus},
    {"equals", KeyCode::Equals},
    {"leftShift", KeyCode::LeftShift},
    {"rightShift", KeyCode::RightShift},
    {"leftAlt", KeyCode::LeftAlt},
    {"rightAlt", KeyCode::RightAlt},
    {"leftCtrl", KeyCode::LeftControl},
    {"rightCtrl", KeyCode::RightControl},
    {"leftMeta", KeyCode::LeftCommand},
    {"rightMeta", KeyCode::RightCommand},
    {"contextMenu", KeyCode::Menu},
    {"escape", KeyCode::Escape},
    {"leftArrow", KeyCode::LeftArrow},
    {"rightArrow", KeyCode::RightArrow},
    {"upArrow", KeyCode::UpArrow},
    {"downArrow", KeyCode::DownArrow},
    {"backspace", KeyCode::Backspace},
    {"pageDown", KeyCode::PageDown},
    {"pageUp", KeyCode::PageUp},
    {"home", KeyCode::Home},
    {"end", KeyCode::End},
    {"insert", KeyCode::Insert},
    {"delete", KeyCode::Delete},
    {"capsLock", KeyCode::CapsLock},
    {"numLock", KeyCode::Numlock},
    {"printScreen", KeyCode::Print},
    {"scrollLock", KeyCode::ScrollLock},
    {"pause", KeyCode::Pause},
    {"numpadEnter", KeyCode::KeypadEnter},
    {"numpadDivide", KeyCode::KeypadDivide},
    {"numpadMultiply", KeyCode::KeypadMultiply},
    {"numpadPlus", KeyCode::KeypadPlus},
    {"numpadMinus", KeyCode::KeypadMinus},
    {"numpadPeriod", KeyCode::KeypadPeriod},
    {"numpadEquals", KeyCode::KeypadEquals},
};

// Correct only while the codes of a run are consecutive in KeyCode: Offset(KeyCode::A, 2) has to
// be the code of "c".
KeyCode Offset(KeyCode base, int offset) {
    return static_cast<KeyCode>(static_cast<int>(base) + offset);
}
}  // namespace

Keyboard::Keyboard() {
    DeclareLayout("Keyboard");
    std::vector<InputControl*> keys;
    for (const auto& entry : kNamedKeys) {
        keys.push_back(&AddKey(entry.name, entry.code));
    }
    for (int i = 0; i < 26; ++i) {
        keys.push_back(&AddKey(std::string(1, static_cast<char>('a' + i)), Offset(KeyCode::A, i)));
    }
    for (int i = 0; i < 10; ++i) {
        keys.push_back(&AddKey("digit" + std::to_string(i), Offset(KeyCode::Alpha0, i)));
    }
    for (int i = 0; i < 10; ++i) {
        keys.push_back(&AddKey("numpad" + std::to_string(i), Offset(KeyCode::Keypad0, i)));
    }
    // Names count from 1 but offsets from 0: i = 0 gives "f1" with F1 itself, i = 11 gives "f12"
    // with F1 + 11.
    for (int i = 0; i < 12; ++i) {
        keys.push_back(&AddKey("f" + std::to_string(i + 1), Offset(KeyCode::F1, i)));
    }
    // Takes the real keys only; "shift", "ctrl" and "alt" are added afterwards and never enter the
    // list. A key added to the keyboard must also be pushed to keys to count here.
    AddAnyOf("anyKey", keys);
    AddAnyOf("shift", {TryGetChildControl("leftShift"), TryGetChildControl("rightShift")});
    AddAnyOf("ctrl", {TryGetChildControl("leftCtrl"), TryGetChildControl("rightCtrl")});
    AddAnyOf("alt", {TryGetChildControl("leftAlt"), TryGetChildControl("rightAlt")});
}

}  // namespace corvane::platform
