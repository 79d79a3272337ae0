#pragma once

namespace corvane {

// Every line the menu library logs begins with this prefix, so its traffic can be filtered as one.
struct MenuLog {
    static constexpr const char* kPrefix = "[Menus] ";
};

}  // namespace corvane
