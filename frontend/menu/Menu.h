#pragma once

#include <string>

#include "platform/core/ScriptableObject.h"

namespace corvane {

// The identity of one menu (main, pause, options, a popup). Its object name names the menu in every menu log
// line. Opening and closing go through the menu stack's queue, so they take effect at a later frame.
class Menu : public platform::ScriptableObject {
public:
    Menu() = default;
    explicit Menu(std::string name) : ScriptableObject(std::move(name)) {}

    void Open();
    void Close();
};

}  // namespace corvane
