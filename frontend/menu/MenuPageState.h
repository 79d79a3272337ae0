#pragma once

#include <cstdint>

namespace corvane {

enum class MenuPageState : std::int32_t {
    None = 0,  // never opened or closed yet
    Opened = 1,
    Active = 2,
    Inactive = 3,  // open but covered by another menu
    Closed = 4,
};

// Content may hold any 32-bit value; a page refuses to start with one that is not listed here.
enum class MenuStartState : std::int32_t {
    StartClosed = 0,
    StartOpen = 1,
};

}  // namespace corvane
