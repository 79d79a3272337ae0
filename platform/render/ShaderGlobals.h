#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include "platform/math/Vector4.h"

namespace corvane::platform {

// The engine's global shader values (an engine service, so every engine starts with none).
struct ShaderGlobals {
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
    std::set<std::string> keywords;
};

}  // namespace corvane::platform
