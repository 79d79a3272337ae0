#pragma once

#include "platform/render/Shader.h"

namespace corvane {

// The shader property id of a name constant (`ShaderPropertyId<kColorProperty>()`), looked up on first use and
// kept for the class.
template <const char* const& Name>
int ShaderPropertyId() {
    static const int id = platform::Shader::PropertyToID(Name);
    return id;
}

}  // namespace corvane
