#pragma once

#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace corvane {

// True when the mask holds the bit of the object's layer (taken modulo 32). An empty or destroyed object
// raises a null-reference error.
bool LayerMaskContains(const platform::Ref<platform::GameObject>& object, std::int32_t mask);

}  // namespace corvane
