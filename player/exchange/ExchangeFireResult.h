#pragma once

#include <cstdint>
#include <optional>

#include "platform/physics/RaycastHit.h"

namespace corvane {

enum class ExchangeFireKind : std::int32_t {
    None = 0,        // nothing selectable under the ray, or the attempt was refused
    Selected = 1,    // the hit object joined the selection
    Deselected = 2,  // the hit object left the selection
};

// The report of one activation of the pair-selection strategy; valid only during the Fired call.
struct ExchangeFireResult {
    ExchangeFireKind Kind = ExchangeFireKind::None;
    // The nearest hit whenever the ray hit anything, selectable or not.
    std::optional<platform::RaycastHit> Hit;
};

}  // namespace corvane
