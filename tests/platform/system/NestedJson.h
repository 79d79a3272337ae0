#pragma once

#include <string>

namespace corvane::testing {

// A JSON object whose member "deep" holds arrays nested so that the text has `depth` levels in all (the
// object counts as one), as a damaged or crafted file may.
inline std::string NestedJson(int depth) {
    const auto arrays = static_cast<std::size_t>(depth - 1);
    return "{\"deep\":" + std::string(arrays, '[') + std::string(arrays, ']') + "}";
}

}  // namespace corvane::testing
