#pragma once

#include <string_view>

namespace corvane::platform {

// Names of maps, actions, controls, layouts and processors compare without regard to ASCII case, as the input
// system's paths and lookups do.
bool NamesEqual(std::string_view a, std::string_view b);

// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);

}  // namespace corvane::platform
